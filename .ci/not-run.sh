# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The tests that the suite does not run on a Debian release and
# architecture with all its packages of what the suite needs installed:
# those whose tool the release does not package at all there, or that the
# source package does not build-depend on there, since it is broken (their
# stand-ins name the package, cmake/tests/not_run.cmake), listed in the
# release's row of cmake/targets.json ("not_run", and its architecture's
# part, "arch"). The Debian source package's build (.ci/debian-package) and
# README.md's commands in a fresh root (.ci/debian-release) both leave
# exactly these not run. ARCH defaults to this machine's.
not_run_expected() { # SUITE [ARCH]: the names, one a line
  local top arch=${2:-}
  top=$(dirname "${BASH_SOURCE[0]}")/..
  [ -n "$arch" ] || arch=$(dpkg --print-architecture) || return 1
  cmake -DRELEASE="$1" -DARCH="$arch" -DFIELD=not_run -P "$top/cmake/targets.cmake" 2>&1 ||
    { echo "FAIL: no release $1 with an architecture $arch in cmake/targets.json"; return 1; }
}

# The tests that LOG, configure's and ctest's output, says were not run
# (configure names each stand-in, "-- besyn: NAME is not run: ..."; ctest
# marks a test that exited 77 "Skipped"), against SUITE's list on ARCH.
not_run_check() { # SUITE LOG [ARCH]
  local expected found
  expected=$(not_run_expected "$1" "${3:-}") || { echo "$expected"; return 1; }
  found=$({
    sed -nE 's/^-- besyn: ([^ ]+) is not run: .*/\1/p' "$2"
    sed -nE 's/.*Test +#[0-9]+: ([^ ]+) .*\*\*\*(Skipped|Not Run).*/\1/p' "$2"
  } | sort -u)
  if ! diff -u --label "not run on $1 as expected" --label 'not run' \
    <(echo "$expected" | sed '/^$/d' | sort) <(echo "$found" | sed '/^$/d'); then
    grep -E '^-- besyn: [^ ]+ is not run: |\*\*\*(Skipped|Not Run)' "$2" || :
    echo "FAIL: other tests than expected were not run on $1 (- expected, + not run)"
    return 1
  fi
  [ -z "$expected" ] || echo "not run on $1, for want of their tools there: $(paste -sd ' ' <<< "$expected")"
}
