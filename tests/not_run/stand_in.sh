#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The stand-in for a test whose tool is missing (cmake/tests/not_run.cmake):
# says why it does not run and exits 77, which ctest reports as skipped. With
# BESYN_REQUIRE_ALL_TESTS set (and not 0), a test that does not run fails,
# unless one of the PACKAGEs is one that this release does not have: one
# that apt's package lists know of no version of, while they know libc6 (so
# that lists not fetched yet, or no apt at all, never pass for a release
# without the package). A PACKAGE must be one that some release has
# (not_run_packages.txt, beside this script): a misspelt name, which no
# release has, excuses nothing. --unavailable in place of packages: the
# release's own package of the tool was found, at TOOL, and cannot do what
# the test needs (its qemu-user, linked statically, loads no plugins), so
# nothing that could be installed would run it; a TOOL that is not there
# (any more) is missing, and fails.
#
# usage: not_run.sh NAME REASON [PACKAGE... | --unavailable TOOL]
name=$1 reason=$2
shift 2
case ${BESYN_REQUIRE_ALL_TESTS:-0} in
  0 | '') echo "$name is not run: $reason"; exit 77 ;;
esac
fail() {
  echo "FAIL: $name is not run: $reason ($1; BESYN_REQUIRE_ALL_TESTS is set)"
  exit 1
}
if [ "${1-}" = --unavailable ]; then
  { [ -f "${2-}" ] && [ -x "$2" ]; } || fail "${2:-no tool} is not there: a missing tool is no unavailable one"
  echo "$name is not run: $reason; not required, since no package of this release can do it ($2 cannot)"
  exit 77
fi

listed=$(dirname "$0")/not_run_packages.txt
for package in "$@"; do
  awk -v p="$package" '$1 == p { found = 1 } END { exit !found }' "$listed" ||
    fail "no Debian release has a package $package, by $listed"
done

[ $# -gt 0 ] || fail "every test is required"
# The packages of which apt's package lists hold a version (madison reads
# the lists, not what is installed), one a line.
command -v apt-cache > /dev/null || fail "no apt-cache, to tell whether this release has $*"
known=$(apt-cache madison libc6 "$@" 2>/dev/null | awk -F '|' '{ gsub(/ /, "", $1); print $1 }')
printf '%s\n' "$known" | grep -qx libc6 ||
  fail "apt's package lists know no libc6, so they cannot tell whether this release has $*"
for package in "$@"; do
  if ! printf '%s\n' "$known" | grep -qxF "$package"; then
    echo "$name is not run: $reason; not required, since this release has no package $package (apt-cache madison $package)"
    exit 77
  fi
done
fail "this release has $*, which could have been installed"
