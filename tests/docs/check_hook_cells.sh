#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# documented_hook.sh reads a hook cell as documented: for each case, a
# targets table of one row with that cell and an object (a fake nm's) that
# calls a given hook; the check must pass, fail on the hook, or refuse the
# cell, whose condition it does not know. A reader that takes an unknown
# condition for false, or stops reading at the first that holds, passes
# a cell it must refuse.
#
# usage: check_hook_cells.sh DOCUMENTED_HOOK WORK
set -u
script=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cat > "$work/nm" << 'EOF'
#!/bin/sh
printf '                 U %s\n' yn "$(cat "$2")"
EOF
chmod +x "$work/nm"
hooks='mcount __fentry__'
status=0
# CELL|COMPILER VERSION|FLAGS|CALLED|OUTCOME: pass, hook (the check fails
# on the hook) or refused
while IFS='|' read -r cell compiler flags called outcome; do
  printf '# Supported targets\n\n| target | profiler hook | test command |\n|---|---|---|\n| t | %s | %s |\n' \
    "$cell" "\`cmake --workflow --preset t --fresh\`" > "$work/targets.md"
  echo "$called" > "$work/object"
  # shellcheck disable=SC2086 # $compiler and $flags are lists of words
  sh "$script" "$work/targets.md" t "$work/nm" "$work/object" $compiler "$hooks" $flags \
    > "$work/out" 2>&1
  got=$?
  case $got:$outcome in
    0:pass) continue ;;
    1:hook) grep -q '^FAIL: .* gives the profiler hook for t ' "$work/out" && continue ;;
    1:refused) grep -q "^FAIL: .* is not \"\`HOOK\`\"" "$work/out" && continue ;;
  esac
  cat "$work/out"
  echo "FAIL: '$cell' with $compiler, flags '$flags', calling $called: exit $got, expected $outcome"
  status=1
done << 'EOF'
`mcount`|GNU 12.2.0||mcount|pass
`mcount`|GNU 12.2.0||__fentry__|hook
`mcount`; `__fentry__` with gcc 16 or `-mfentry`|GNU 12.2.0||mcount|pass
`mcount`; `__fentry__` with gcc 16 or `-mfentry`|GNU 16.2.0||__fentry__|pass
`mcount`; `__fentry__` with gcc 16 or `-mfentry`|GNU 12.2.0|-O2 -mfentry|__fentry__|pass
`mcount`; `__fentry__` with gcc 16 or `-mfentry`|Clang 19.1.7||mcount|pass
`mcount`; `__fentry__` with gcc 16 or `-mfentry`|GNU 12.2.0||__fentry__|hook
`mcount`; `__fentry__` with gcc 16 or `-mfentry`|GNU 16.2.0||mcount|hook
`mcount`; `__fentry__` with gcc 16; `mcount` with `-pg-off`|GNU 16.2.0|-pg-off|mcount|pass
`mcount`; `__fentry__` with gcc16|GNU 12.2.0||mcount|refused
`mcount`; `__fentry__` with gcc 16 or -mfentry|GNU 12.2.0||mcount|refused
`mcount`; `__fentry__` with gcc 16 or `mfentry`|GNU 16.2.0||__fentry__|refused
`mcount`; `__fentry__` with clang 19|GNU 12.2.0||mcount|refused
`mcount`; `__fentry__` if gcc 16|GNU 12.2.0||mcount|refused
`mcount`, `__fentry__` with gcc 16|GNU 12.2.0||mcount|refused
`mcount` with gcc 16|GNU 16.2.0||mcount|refused
EOF
[ $status -ne 0 ] || echo "documented_hook.sh reads each hook cell as documented, and refuses those it does not know"
exit $status
