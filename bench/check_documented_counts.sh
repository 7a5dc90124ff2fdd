#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# docs/measurements.md's instruction counts against the counts COMMAND
# (count_instructions.sh) measures: the row of the table headed "release"
# whose "gcc, glibc" are this build's compiler (major.minor) and the
# running glibc, and whose hook is the one OBJECT (besyn.cpp's object)
# calls, must give each class's "added", "from -pg" and "in the hook", in
# whole instructions. Without a row for this compiler and glibc, reports
# itself not run; with such rows but none for the hook, fails.
#
# usage: check_documented_counts.sh DOC NM OBJECT COMPILER_ID COMPILER_VERSION HOOKS -- COMMAND...
#   HOOKS: the hook names the targets table gives, one argument.
set -eu
doc=$1 nm=$2 object=$3 id=$4 version=$5 hooks=$6
shift 7
tables=$(dirname "$0")/../tests/docs/table.awk
counts=$(mktemp)
trap 'rm -f "$counts"' EXIT

hook=$("$nm" -u "$object" | awk -v hooks="$hooks" 'BEGIN { n = split(hooks, h, " "); for (i = 1; i <= n; i++) hook[h[i]] = 1 }
  $NF in hook { print $NF }')
glibc=$(getconf GNU_LIBC_VERSION | sed -n 's/^glibc //p')
gcc=$(echo "$version" | sed -n 's/^\([0-9]*\.[0-9]*\).*/\1/p')
echo "$id $version, glibc $glibc, hook $hook"
if [ "$id" != GNU ]; then
  echo "not run: $doc counts gcc's builds only, and this one is $id's"
  exit 77
fi

table=$(awk -v section="## Cost per call" -v first=release -f "$tables" "$doc") ||
  { echo "$table"; exit 1; }
rows=$(printf '%s\n' "$table" | awk -F '\t' -v key="$gcc, $glibc" '
  NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
  $col["gcc, glibc"] == key {
    print $col["hook"] "\t" $col["added"] "\t" $col["from `-pg`"] "\t" $col["in the hook"]
  }')
if [ -z "$rows" ]; then
  echo "not run: $doc has no instruction counts for gcc $gcc with glibc $glibc"
  exit 77
fi
row=$(printf '%s\n' "$rows" | awk -F '\t' -v hook="\`$hook\`" '$1 == hook')
if [ -z "$row" ]; then
  echo "FAIL: $doc's counts for gcc $gcc with glibc $glibc name no row for the hook $hook:"
  printf '%s\n' "$rows"
  exit 1
fi
echo "$doc, gcc $gcc, glibc $glibc: $row" | tr '\t' ' '

status=0
"$@" > "$counts" || status=$?
cat "$counts"
if [ $status -ne 0 ] && [ $status -ne 77 ]; then
  echo "FAIL: counting exits $status"
  exit 1
fi
result=$(awk -v row="$row" '
  BEGIN { split(row, d, "\t") }
  $1 ~ /^(small_orders|large_orders|special_args)$/ {
    classes++
    split($6 " " $7 " " $8, m, " ")
    for (i = 1; i <= 3; i++)
      if (m[i] != d[i + 1] ".0") {
        printf "FAIL: %s: measured %s, documented %s (%s)\n", $1, m[i], d[i + 1],
          i == 1 ? "added" : i == 2 ? "from -pg" : "in the hook"
        bad = 1
      }
  }
  END { if (classes != 3) print "FAIL: " classes + 0 " classes counted, not 3"; else if (!bad) print "ok" }' "$counts")
printf '%s\n' "$result"
[ "$result" = ok ] || exit 1
echo "as documented: every class adds $(printf '%s' "$row" | cut -f 2) instructions"
