#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# docs/targets.md's table of yn(INT_MIN, 1) against the yn this target
# runs: the cell of TARGET's row (a preset, named in backquotes in the
# first column) in the column of the running glibc's version (a header
# naming that version) must be what COMMAND int_min measures (the program
# yn_values, with the target's emulator). A column the table lacks, or a
# cell that states no value, is reported as not run, with the value
# measured; a target in no row, or in more than one, fails.
#
# usage: documented_int_min.sh DOC TARGET COMMAND...
set -eu
doc=$1 target=$2
shift 2
here=$(dirname "$0")
measured=$("$@" int_min)
version=${measured%% *} value=${measured#* }
echo "$target, glibc $version: yn(INT_MIN, 1) is $value"

table=$(awk -v section="## n = INT_MIN" -f "$here/table.awk" "$doc") ||
  { echo "$table"; exit 1; }
# The cell, or "no column", or "N rows".
cell=$(printf '%s\n' "$table" | awk -F '\t' -v version="$version" -v target="\`$target\`" '
  NR == 1 {
    for (i = 2; i <= NF; i++)
      if (match($i, "(^|[^0-9.])" version "([^0-9]|$)")) c = i
    if (!c) { print "no column"; exit }
    next
  }
  index($1, target) { cell = $c; rows++ }
  END { if (c) print rows == 1 ? cell : rows + 0 " rows" }')
case $cell in
  "no column")
    echo "not run: $doc's table of yn(INT_MIN, 1) has no column for glibc $version"
    exit 77 ;;
  *" rows")
    echo "FAIL: $doc's table of yn(INT_MIN, 1) has $cell for $target, not one"
    exit 1 ;;
  "order 1" | "order 2" | recurrence | [0-9a-f]*[0-9a-f]) ;;
  *)
    echo "not run: $doc states no value of yn(INT_MIN, 1) for $target with glibc $version: \"$cell\""
    exit 77 ;;
esac
if [ "$cell" != "$value" ]; then
  echo "FAIL: $doc gives yn(INT_MIN, 1) for $target with glibc $version as \"$cell\"; it is $value"
  exit 1
fi
echo "as documented: $cell"
