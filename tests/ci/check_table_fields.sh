#!/bin/bash

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# cmake/targets.cmake's reader, on a fixture table: a field that other
# rows have and this one lacks reads as empty, but a field that no row of
# the table has (misspelt, or the other table's) is an error, in every
# mode of the script (FIELD, LIST, WHERE), even where no row is read.
#
# usage: check_table_fields.sh CMAKE SOURCE-DIR WORK-DIR
set -euo pipefail
cmake=$1 src=$2 work=$3
rm -rf "$work"
mkdir -p "$work/cmake"
cp "$src/cmake/targets.cmake" "$work/cmake/"
cat > "$work/cmake/targets.json" << 'EOF_JSON'
{
  "targets": [
    { "triplet": "a", "opt": "x", "items": ["p", "q"] },
    { "triplet": "b" }
  ],
  "releases": [
    { "codename": "r", "jobs": ["j"] },
    { "codename": "s" }
  ]
}
EOF_JSON
bad=0
# check ok OUTPUT ARG... | check fail FIELD ARG...: the script with ARG...
# prints OUTPUT (its lines joined by spaces), or fails naming FIELD.
check() {
  local want=$1 what=$2 got=0 out
  shift 2
  out=$("$cmake" "$@" -P "$work/cmake/targets.cmake" 2>&1) || got=$?
  case $want in
    ok) [ "$got" -eq 0 ] && [ "$(paste -sd ' ' <<< "$out")" = "$what" ] && return ;;
    fail) [ "$got" -ne 0 ] && grep -q "has a field '$what'" <<< "$out" && return ;;
  esac
  echo "FAIL: $* should $([ "$want" = ok ] && echo "print '$what'" || echo "fail on '$what'"), but exits $got with:"
  echo "$out"
  bad=1
}
check ok 'x' -DTARGET=a -DFIELD=opt
check ok '' -DTARGET=b -DFIELD=opt
check ok '' -DRELEASE=s -DFIELD=jobs
check ok 'p q' -DLIST=items
check ok 'b' -DLIST=triplet -DWHERE=opt=
check ok 's' -DLIST=codename -DROWS=releases -DWHERE=jobs=
check fail opts -DTARGET=a -DFIELD=opts
check fail jobs -DTARGET=a -DFIELD=jobs
check fail job -DRELEASE=r -DFIELD=job
check fail opts -DLIST=opts
check fail opts -DLIST=triplet -DWHERE=opts=x
check fail triplet -DLIST=triplet -DROWS=releases
check fail opts -DLIST=opts -DWHERE=opt=none
check fail packages -DLIST=packages -DROWS=releases
[ "$bad" -eq 0 ] || exit 1
echo "check_table_fields.sh: a field no row has fails in each mode; one this row lacks reads as empty"
