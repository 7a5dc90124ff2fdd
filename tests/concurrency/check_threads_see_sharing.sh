#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The thread test against wrong entry points that share storage between
# calls (tests/concurrency/shared_storage.cpp): it must fail for each of them in at
# least NEEDED of RUNS runs (NEEDED = RUNS to measure that it fails in every
# run). Prints the failed runs per variant.
#
# usage: check_threads_see_sharing.sh RUNS NEEDED PROGRAM... [-- EMULATOR...]
set -u
runs=$1 needed=$2
shift 2
programs=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  programs="$programs $1"
  shift
done
[ $# -gt 0 ] && shift # what is left is the emulator
status=0
for program in $programs; do
  failed=0 i=0
  # Once NEEDED runs have failed, the rest cannot change the verdict.
  while [ $i -lt "$runs" ] && [ $failed -lt "$needed" ]; do
    i=$((i + 1))
    # Failed as a test, that is: a crash is no verdict.
    "$@" "$program" --gtest_filter=Concurrency.ThreadsGetTheirOwnResults > "$program.log" 2>&1
    grep -q '^\[  FAILED  \] Concurrency\.ThreadsGetTheirOwnResults' "$program.log" &&
      failed=$((failed + 1))
  done
  echo "$(basename "$program"): the thread test failed in $failed of $i runs"
  if [ $failed -lt "$needed" ]; then
    status=1
    cat "$program.log"
  fi
done
exit $status
