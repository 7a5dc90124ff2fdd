#!/bin/bash

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# tests_run_check (.ci/not-run.sh), with which .ci/debian-package compares
# the tests a package build ran with those its tree registers, on a fixture
# of ctest's own output: ctest -N's listing and the JUnit report of a
# project whose tests hold a GoogleTest parameterised name (spaces), a name
# with XML's special characters, a failing test and two not run. Each case
# changes one thing; all but the first must fail.
#
# usage: check_tests_run.sh SOURCE-DIR CMAKE CTEST WORK-DIR
set -euo pipefail
# shellcheck source=/dev/null
. "$1/.ci/not-run.sh"
cmake=$2 ctest=$3 work=$4
rm -rf "$work"
mkdir -p "$work/project"

# The project: run.txt names the tests that fail (else they pass) or are
# not run (exit 77, as a stand-in), by their registered names.
cat > "$work/project/CMakeLists.txt" << 'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(fixture NONE)
enable_testing()
foreach(name IN ITEMS "static.Modes/Differential.Every/ToNearest  # GetParam() = ToNearest"
    "static.Modes/Differential.Every/Upward  # GetParam() = Upward" "docs.a&b<c>"
    plain.one plain.two profile.tool_a profile.tool_b)
  add_test(NAME ${name} COMMAND sh -c
    "grep -qxF \"fail $1\" run.txt && exit 1; grep -qxF \"notrun $1\" run.txt && exit 77; exit 0"
    sh ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
CMAKE
"$cmake" -S "$work/project" -B "$work/build" > /dev/null
"$ctest" --test-dir "$work/build" -N > "$work/registered.log"
[ "$(grep -c 'Test *#' "$work/registered.log")" -eq 7 ] ||
  { cat "$work/registered.log"; echo "FAIL: the fixture registers other than its 7 tests"; exit 1; }

# CASE WANT NOT-RUN EXPECTED [CTEST-OPTION...]: the fixture run with
# NOT-RUN (and FAIL=test) as run.txt, EXPECTED as the expected list (",":
# a line each), and ctest's options (a dropped test).
bad=0
while IFS='|' read -r case want run expected options; do
  tr ',' '\n' <<< "$run" | sed '/^$/d' > "$work/project/run.txt"
  tr ',' '\n' <<< "$expected" > "$work/expected"
  rm -f "$work/junit.xml"
  # shellcheck disable=SC2086 # the options are words
  "$ctest" --test-dir "$work/build" --output-junit "$work/junit.xml" $options > "$work/ctest.log" 2>&1 || :
  got=pass
  tests_run_check "$work/registered.log" "$work/junit.xml" "$work/expected" \
    > "$work/out" 2>&1 || got=fail
  if [ "$got" != "$want" ]; then
    echo "FAIL: $case: the comparison gave $got, not $want:"
    cat "$work/out"
    bad=1
  elif [ "$want" = pass ] && ! grep -qx '7 tests registered, all reported: 5 passed, 2 not run as expected' "$work/out"; then
    echo "FAIL: $case: not the registered counts:"
    cat "$work/out"
    bad=1
  fi
done << 'CASES'
as registered|pass|notrun profile.tool_a,notrun profile.tool_b|profile.tool_a,profile.tool_b|
a parameterised test dropped|fail|notrun profile.tool_a,notrun profile.tool_b|profile.tool_a,profile.tool_b|-E Upward
a test with XML's characters dropped|fail|notrun profile.tool_a,notrun profile.tool_b|profile.tool_a,profile.tool_b|-E docs
a parameterised test failed|fail|notrun profile.tool_a,notrun profile.tool_b,fail static.Modes/Differential.Every/ToNearest  # GetParam() = ToNearest|profile.tool_a,profile.tool_b|
a test not run, not expected|fail|notrun profile.tool_a,notrun profile.tool_b,notrun plain.one|profile.tool_a,profile.tool_b|
an expected not run that ran|fail|notrun profile.tool_a|profile.tool_a,profile.tool_b|
CASES
# A listing whose names cannot all be read (one line mangled): fewer names
# than ctest counts.
sed 's/^\( *Test *#1:\) /\1/' "$work/registered.log" > "$work/mangled.log"
tr ',' '\n' <<< "notrun profile.tool_a,notrun profile.tool_b" > "$work/project/run.txt"
"$ctest" --test-dir "$work/build" --output-junit "$work/junit.xml" > /dev/null 2>&1 || :
if tests_run_check "$work/mangled.log" "$work/junit.xml" "$work/expected" > "$work/out" 2>&1; then
  echo "FAIL: a listing with a name unread passed"; cat "$work/out"; bad=1
fi
# A test configure says is not run, registered or not: one expected
# passes, one that is not fails.
echo '-- besyn: profile.tool_a is not run: its tool is missing' > "$work/configure.log"
if ! tests_run_check "$work/registered.log" "$work/junit.xml" "$work/expected" "$work/configure.log" \
  > "$work/out" 2>&1; then
  echo "FAIL: an expected test that configure says is not run failed"; cat "$work/out"; bad=1
fi
echo '-- besyn: consumers.unregistered is not run: its tool is missing' >> "$work/configure.log"
if tests_run_check "$work/registered.log" "$work/junit.xml" "$work/expected" "$work/configure.log" \
  > "$work/out" 2>&1; then
  echo "FAIL: a test configure says is not run passed"; cat "$work/out"; bad=1
fi
# No report, and no tests registered (a nocheck build).
if tests_run_check "$work/registered.log" "$work/none.xml" "$work/expected" > "$work/out" 2>&1 ||
  tests_run_check /dev/null "$work/junit.xml" "$work/expected" > "$work/out" 2>&1; then
  echo "FAIL: a build without a report, or without tests, passed"; cat "$work/out"; bad=1
fi
[ "$bad" -eq 0 ] || exit 1
echo "check_tests_run.sh: as expected"
