#!/bin/bash

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# .ci/not-run.sh, which .ci/debian-release and .ci/debian-package read:
# a release's run passes when exactly its listed tests were not run, and
# fails when another one was not (a tool that README's install commands
# leave out) or a listed one ran (the list is out of date).
#
# usage: check_not_run_list.sh SOURCE-DIR WORK-DIR
set -euo pipefail
# shellcheck source=/dev/null
. "$1/.ci/not-run.sh"
work=$2
rm -rf "$work"
mkdir -p "$work"
bad=0

# log SUITE [EXTRA-TEST] [DROPPED-TEST]: configure's notes and ctest's
# lines for the tests not run, as the suite prints them.
log() {
  local name i=0
  for name in $(not_run_expected "$1") ${2:-}; do
    [ "$name" != "${3:-}" ] || continue
    i=$((i + 1))
    echo "-- besyn: $name is not run: not found on the PATH: tool (Debian's tool)"
    printf '%3d/134 Test #%3d: %s ........***Skipped   0.33 sec\n' $i $i "$name"
  done
  echo "100% tests passed, 0 tests failed out of 134"
}
# SUITE EXPECTED-STATUS [EXTRA-TEST] [DROPPED-TEST], for every release
# row: its own list passes; a test not run besides it (one no release
# lists) fails, and so does one of its list that ran.
cases=$(for suite in $(cmake -DLIST=codename -DROWS=releases -P "$1/cmake/targets.cmake"); do
  echo "$suite pass -"
  echo "$suite fail docs.not_run_anywhere"
  first=$(not_run_expected "$suite" | head -n 1)
  [ -z "$first" ] || echo "$suite fail - $first"
done)
[ -n "$cases" ] || { echo "FAIL: cmake/targets.json has no release row"; exit 1; }
while read -r suite want extra dropped; do
  log "$suite" "${extra#-}" "${dropped:-}" > "$work/log"
  got=0
  not_run_check "$suite" "$work/log" > "$work/out" 2>&1 || got=$?
  if { [ "$got" -ne 0 ] && [ "$want" = pass ]; } || { [ "$got" -eq 0 ] && [ "$want" = fail ]; }; then
    echo "FAIL: $suite, not run besides the list: ${extra#-}, run though listed: ${dropped:--}: exit $got"
    cat "$work/out"
    bad=1
  fi
done <<< "$cases"
# A release without a row.
not_run_check no-such-release "$work/log" > "$work/out" 2>&1 && { echo "FAIL: no-such-release has a list"; bad=1; }
[ "$bad" -eq 0 ] || exit 1
echo "check_not_run_list.sh: as expected"
