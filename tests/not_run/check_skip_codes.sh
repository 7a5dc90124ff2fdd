#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Only the tests that may skip are reported as not run when they exit 77:
# the stand-ins and those registered MAY_SKIP; any other test that exits
# 77 fails, so that a value check that cannot run fails the suite rather
# than passing it as skipped. And a stand-in is unavailable only where its
# tool was found: configuring one that names a tool not found fails. The
# fixture, skip_codes/, registers its tests with besyn_test and
# besyn_not_run; ctest's JUnit report gives each verdict.
#
# usage: check_skip_codes.sh CMAKE CTEST SOURCE-DIR WORK
set -u
cmake=$1 ctest=$2 source=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
"$cmake" -S "$source/tests/not_run/skip_codes" -B "$work/build" -DBESYN_SOURCE_DIR="$source" \
  > "$work/configure.log" 2>&1 || { cat "$work/configure.log"; echo "FAIL: configuring the fixture"; exit 1; }

# REQUIRE (BESYN_REQUIRE_ALL_TESTS, "-" unset), then each test's verdict.
status=0
while read -r require want; do
  if [ "$require" = - ]; then
    env -u BESYN_REQUIRE_ALL_TESTS "$ctest" --test-dir "$work/build" --output-junit "$work/junit.xml" \
      > "$work/ctest.log" 2>&1
  else
    BESYN_REQUIRE_ALL_TESTS=$require "$ctest" --test-dir "$work/build" --output-junit "$work/junit.xml" \
      > "$work/ctest.log" 2>&1
  fi
  got=$(sed -nE 's/^[[:space:]]*<testcase name="([^"]*)".* status="([a-z]+)".*/\1=\2/p' "$work/junit.xml" |
    LC_ALL=C sort | paste -sd ' ' -)
  if [ "$got" = "$want" ]; then
    echo "ok: BESYN_REQUIRE_ALL_TESTS=$require: $got"
  else
    cat "$work/ctest.log"
    echo "FAIL: BESYN_REQUIRE_ALL_TESTS=$require: $got, not $want"
    status=1
  fi
done << 'CASES'
- exits_77=fail may_skip_exits_1=fail may_skip_exits_77=notrun passes=run stand_in=notrun unavailable=notrun
1 exits_77=fail may_skip_exits_1=fail may_skip_exits_77=notrun passes=run stand_in=fail unavailable=notrun
CASES

# UNAVAILABLE with what find_program leaves for a tool not found, or a
# directory: configuring fails, naming it.
for tool in BESYN_TOOL-NOTFOUND "$work"; do
  if "$cmake" -S "$source/tests/not_run/skip_codes" -B "$work/build" -DUNAVAILABLE_TOOL="$tool" \
    > "$work/configure.log" 2>&1; then
    echo "FAIL: a stand-in configured as unavailable with the tool $tool, which is no program found"
    status=1
  elif tr -s '\n ' '  ' < "$work/configure.log" | grep -q 'a tool not found is missing, not unavailable'; then
    echo "ok: UNAVAILABLE $tool refused"
  else
    cat "$work/configure.log"
    echo "FAIL: configuring with UNAVAILABLE $tool failed for another reason"
    status=1
  fi
done
exit $status
