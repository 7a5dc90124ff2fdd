#!/bin/bash

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# .ci/lint fails on what each of its tools finds: in a fixture tree that it
# passes, each case adds one file with one finding (a misformatted C
# source, a script with a shellcheck warning, which is below error
# severity, and a file without license information), and .ci/lint must
# then fail, naming that file. A lint that runs clang-format without
# --Werror, or shellcheck at error severity only, passes a case.
#
# usage: check_lint_rejects.sh SOURCE-DIR WORK-DIR
set -euo pipefail
src=$(realpath "$1") work=$2
missing=
for tool in git reuse shellcheck clang-format-14; do
  command -v "$tool" > /dev/null || missing="$missing $tool"
done
if [ -n "$missing" ]; then
  echo "not found:$missing (Debian's git, reuse, shellcheck and clang-format-14)"
  case ${BESYN_REQUIRE_ALL_TESTS:-0} in
    0 | '') exit 77 ;;
    *) echo "FAIL: BESYN_REQUIRE_ALL_TESTS is set"; exit 1 ;;
  esac
fi
rm -rf "$work"
mkdir -p "$work/tree/.ci" "$work/tree/LICENSES"
work=$(realpath "$work")
cd "$work/tree"
cp "$src/.ci/lint" .ci/lint
cp "$src/LICENSES/MIT.txt" LICENSES/
cp "$src/.clang-format" .
# FILE CONTENT: FILE holds CONTENT (printf's %b) after a license header
# in its comment syntax (none but for C sources and shell scripts). The
# header's tag is split so that reuse does not read it as this file's.
tag=SPDX
write() {
  local comment=
  case $1 in
    *.c) comment='//' ;;
    *.sh) comment='#' && echo '#!/bin/sh' > "$1" ;;
  esac
  [ -z "$comment" ] || printf '%s %s\n' "$comment" "$tag-FileCopyrightText: 2026 The besyn developers" \
    "$comment" "$tag-License-Identifier: MIT" >> "$1"
  printf '%b\n' "$2" >> "$1"
}
write ok.sh 'echo ok'
write ok.c 'int ok(void) { return 0; }'
git init -q .
git add .
if ! .ci/lint > "$work/clean.log" 2>&1; then
  cat "$work/clean.log"
  echo "FAIL: .ci/lint fails the clean fixture, so its cases would show nothing"
  exit 1
fi

bad=0
# FILE|CONTENT
while IFS='|' read -r file content; do
  write "$file" "$content"
  git add "$file"
  if .ci/lint > "$work/$file.log" 2>&1; then
    echo "FAIL: .ci/lint passes $file: $content"
    bad=1
  elif ! grep -qF "$file" "$work/$file.log"; then
    cat "$work/$file.log"
    echo "FAIL: .ci/lint fails with $file, but does not name it"
    bad=1
  else
    echo "$file: rejected"
  fi
  git rm -q -f "$file"
done << 'EOF'
format.c|int  format(void){return 0;}
warning.sh|unused=1\necho ok
unlicensed.txt|no license information
EOF
[ "$bad" -eq 0 ] || exit 1
echo "check_lint_rejects.sh: as expected"
