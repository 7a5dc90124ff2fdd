#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The stand-in for a test whose tool is missing (cmake/not_run.cmake):
# says why it does not run and exits 77, which ctest reports as skipped. With
# BESYN_REQUIRE_ALL_TESTS set (and not 0), a test that does not run fails.
#
# usage: not_run.sh NAME REASON
name=$1 reason=$2
case ${BESYN_REQUIRE_ALL_TESTS:-0} in
  0 | '') echo "$name is not run: $reason"; exit 77 ;;
  *) echo "FAIL: $name is not run: $reason (BESYN_REQUIRE_ALL_TESTS is set)"; exit 1 ;;
esac
