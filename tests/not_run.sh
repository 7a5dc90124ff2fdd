#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The stand-in for a test whose tool is missing (cmake/not_run.cmake):
# says why it does not run and exits 77, which ctest reports as skipped. With
# BESYN_REQUIRE_ALL_TESTS set (and not 0), a test that does not run fails,
# unless one of the PACKAGEs is one that this release does not have: one
# that apt's package lists know of no version of, while they know libc6 (so
# that lists not fetched yet, or no apt at all, never pass for a release
# without the package).
#
# usage: not_run.sh NAME REASON [PACKAGE...]
name=$1 reason=$2
shift 2
case ${BESYN_REQUIRE_ALL_TESTS:-0} in
  0 | '') echo "$name is not run: $reason"; exit 77 ;;
esac

# The versions of package $1 in apt's package lists (not the installed one).
available() { apt-cache madison "$1" 2>/dev/null | awk -F '|' '{ print $2 }'; }
if [ $# -gt 0 ] && command -v apt-cache > /dev/null && [ -n "$(available libc6)" ]; then
  for package in "$@"; do
    if [ -z "$(available "$package")" ]; then
      echo "$name is not run: $reason; not required, since this release has no package $package (apt-cache madison $package)"
      exit 77
    fi
  done
fi
echo "FAIL: $name is not run: $reason (BESYN_REQUIRE_ALL_TESTS is set)"
exit 1
