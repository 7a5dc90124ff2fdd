#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# docs/targets.md's profiler hook for TARGET against the hook the compiler
# emits: the one undefined symbol of OBJECT (besyn.cpp's object) that is a
# profiler hook must be the one the targets table gives in the row whose
# test command names the preset TARGET. A hook cell is one or more entries
# separated by "; ", each a hook in backquotes, the first without
# condition, any other followed by "with CONDITION or CONDITION...": "gcc
# N" (a GNU compiler of major version N) or a flag in backquotes (among
# FLAGS, the build's compiler flags); a condition of any other form is
# refused. The last entry whose condition holds is the hook expected.
#
# HOOKS: every hook name the targets table knows, one argument.
#
# usage: documented_hook.sh DOC TARGET NM OBJECT COMPILER_ID COMPILER_VERSION HOOKS [FLAGS...]
set -eu
doc=$1 target=$2 nm=$3 object=$4 id=$5 version=$6 hooks=$7
shift 7
here=$(dirname "$0")

emitted=$("$nm" -u "$object" | awk -v hooks="$hooks" 'BEGIN { n = split(hooks, h, " "); for (i = 1; i <= n; i++) hook[h[i]] = 1 }
  $NF in hook { print $NF }')
case $emitted in
  "" | *[![:graph:]]*)
    echo "FAIL: $object calls no one profiler hook: '$emitted'"
    exit 1 ;;
esac
echo "$target ($id $version, flags: $*): besyn_ calls $emitted"

table=$(awk -v section="# Supported targets" -f "$here/table.awk" "$doc") ||
  { echo "$table"; exit 1; }
cell=$(printf '%s\n' "$table" | awk -F '\t' -v target="$target" '
  NR == 1 { for (i = 1; i <= NF; i++) if ($i == "profiler hook") c = i; next }
  index($0, "--preset " target " ") || index($0, "preset `" target "`") { print $c; n++ }
  END { if (!c) print "no column"; else if (n != 1) print n + 0 " rows" }')
case $cell in
  "no column" | *" rows")
    echo "FAIL: $doc's table of targets: $cell for the profiler hook of $target"
    exit 1 ;;
esac
echo "$doc: $cell"

major=${version%%.*}
expected=$(printf '%s\n' "$cell" | awk -v id="$id" -v major="$major" -v flags=" $* " '
  BEGIN { RS = "; " }
  {
    sub(/\n$/, "")
    if (!match($0, /`[^`]+`/)) { bad = 1; exit }
    hook = substr($0, RSTART + 1, RLENGTH - 2)
    if (NR == 1) { if (index($0, " with ")) { bad = 1; exit } expected = hook; next }
    w = index($0, " with ")
    if (!w) { bad = 1; exit }
    n = split(substr($0, w + 6), conds, / or |, /)
    # Every condition is read, also after one that holds: one of another
    # form is refused, never taken as false.
    for (i = 1; i <= n; i++) {
      cond = conds[i]
      if (cond ~ /^gcc [0-9]+$/) holds = id == "GNU" && substr(cond, 5) == major
      else if (cond ~ /^`-[^`]+`$/) holds = index(flags, " " substr(cond, 2, length(cond) - 2) " ")
      else { bad = 1; exit }
      if (holds) expected = hook
    }
  }
  END { print bad ? "?" : expected }')
case $expected in
  "?" | "")
    echo "FAIL: $doc's profiler hook for $target is not \"\`HOOK\`\", then \"; \`HOOK\` with CONDITION or ...\": $cell"
    exit 1 ;;
esac
if [ "$expected" != "$emitted" ]; then
  echo "FAIL: $doc gives the profiler hook for $target with $id $version as $expected; it is $emitted"
  exit 1
fi
echo "as documented: $emitted"
