#!/bin/bash

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# .ci/not-run.sh, which .ci/debian-release and .ci/debian-package read:
# a release's run on an architecture passes when exactly its listed tests
# were not run, and fails when another one was not (a tool that README's
# install commands leave out) or a listed one ran (the list is out of
# date). Each architecture's list is read on its own: on one whose row
# adds tests ("arch"), the list of an architecture that adds none fails.
#
# usage: check_not_run_list.sh SOURCE-DIR WORK-DIR
set -euo pipefail
# shellcheck source=/dev/null
. "$1/.ci/not-run.sh"
work=$2
rm -rf "$work"
mkdir -p "$work"
bad=0

# Every release's lists, "SUITE ARCH NAME" a line: one reader's run for
# each release, since under an emulator each cmake started is dear.
table=$1/cmake/targets.cmake
lists=$(for suite in $(cmake -DLIST=codename -DROWS=releases -P "$table"); do
  cmake -DRELEASE="$suite" -DARCH=each -DFIELD=not_run -P "$table" | sed "s/^/$suite /"
done)
listed() { awk -v s="$1" -v a="$2" '$1 == s && $2 == a { print $3 }' <<< "$lists"; }

# log SUITE ARCH [EXTRA-TEST] [DROPPED-TEST]: configure's notes and
# ctest's lines for the tests not run, as the suite prints them.
log() {
  local name i=0
  for name in $(listed "$1" "$2") ${3:-}; do
    [ "$name" != "${4:-}" ] || continue
    i=$((i + 1))
    echo "-- besyn: $name is not run: not found on the PATH: tool (Debian's tool)"
    printf '%3d/134 Test #%3d: %s ........***Skipped   0.33 sec\n' $i $i "$name"
  done
  echo "100% tests passed, 0 tests failed out of 134"
}
# SUITE ARCH EXPECTED-STATUS EXTRA-TEST DROPPED-TEST AS-ARCH. For every
# release row, on amd64 and on the first architecture whose list is not
# amd64's, its own list passes, and that architecture's log read as
# amd64's fails; and on one of them a test not run besides the list (one
# no release lists) fails, and so does one of the list that ran. Each
# case starts cmake once: under an emulator, the cost of this test.
cases=$(for suite in $(awk '{ print $1 }' <<< "$lists" | uniq); do
  all=$(listed "$suite" amd64)
  other=$(for arch in $(awk -v s="$suite" '$1 == s { print $2 }' <<< "$lists" | uniq); do
    [ "$(listed "$suite" "$arch")" = "$all" ] || { echo "$arch"; break; }
  done)
  echo "$suite amd64 pass - - amd64"
  [ -z "$other" ] || echo "$suite $other pass - - $other"
  [ -z "$other" ] || echo "$suite $other fail - - amd64"
done)
read -r suite arch _ < <(tail -n 1 <<< "$cases")
first=$(listed "$suite" "$arch" | head -n 1)
cases="$cases
$suite $arch fail docs.not_run_anywhere - $arch"
[ -z "$first" ] || cases="$cases
$suite $arch fail - $first $arch"
[ -n "$cases" ] || { echo "FAIL: cmake/targets.json has no release row with architectures"; exit 1; }
grep -q ' fail - - amd64$' <<< "$cases" || { echo "FAIL: no architecture of any release has a list of its own"; exit 1; }
while read -r suite arch want extra dropped as; do
  log "$suite" "$arch" "${extra#-}" "${dropped#-}" > "$work/log"
  got=0
  not_run_check "$suite" "$work/log" "$as" > "$work/out" 2>&1 || got=$?
  if { [ "$got" -ne 0 ] && [ "$want" = pass ]; } || { [ "$got" -eq 0 ] && [ "$want" = fail ]; }; then
    echo "FAIL: $suite, $arch's log read as $as's, not run besides the list: ${extra#-}," \
      "run though listed: ${dropped#-}: exit $got"
    cat "$work/out"
    bad=1
  fi
done <<< "$cases"
# Under its emulator an architecture leaves not run its own list and what
# its part's emulated_not_run adds, where the table has such a part.
more=0
for suite in $(awk '{ print $1 }' <<< "$lists" | uniq); do
  for arch in $(awk -v s="$suite" '$1 == s { print $2 }' <<< "$lists" | uniq); do
    plain=$(not_run_expected "$suite" "$arch" | sort)
    emulated=$(not_run_expected "$suite" "$arch" emulated | sort)
    if [ -n "$(comm -23 <(echo "$plain") <(echo "$emulated"))" ]; then
      echo "FAIL: $suite $arch under its emulator drops tests of its own list"
      bad=1
    fi
    [ "$plain" = "$emulated" ] || more=$((more + 1))
  done
done
if grep -q '"emulated_not_run"' "$1/cmake/targets.json" && [ "$more" -eq 0 ]; then
  echo "FAIL: cmake/targets.json names tests not run under an emulator, but no list under one has them"
  bad=1
fi
# A release without a row, and an architecture its row does not name.
not_run_check no-such-release "$work/log" amd64 > "$work/out" 2>&1 && { echo "FAIL: no-such-release has a list"; bad=1; }
not_run_check sid "$work/log" no-such-arch > "$work/out" 2>&1 && { echo "FAIL: sid has a list for no-such-arch"; bad=1; }
[ "$bad" -eq 0 ] || exit 1
echo "check_not_run_list.sh: as expected, $(wc -l <<< "$cases") cases"
