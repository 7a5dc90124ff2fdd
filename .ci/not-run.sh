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
# exactly these not run. ARCH defaults to this machine's; "emulated" adds
# what does not run under its emulator (the part's emulated_not_run).
not_run_expected() { # SUITE [ARCH [emulated]]: the names, one a line
  local top arch=${2:-} emulated=()
  top=$(dirname "${BASH_SOURCE[0]}")/..
  [ -n "$arch" ] || arch=$(dpkg --print-architecture) || return 1
  [ "${3:-}" != emulated ] || emulated=(-DEMULATED=ON)
  cmake -DRELEASE="$1" -DARCH="$arch" -DFIELD=not_run "${emulated[@]}" -P "$top/cmake/targets.cmake" 2>&1 ||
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

# The tests a build ran, in ctest's JUnit report, against those its tree
# registers, in ctest -N's listing. Names are whole lines throughout, so
# that GoogleTest's parameterised names ("Suite/Test.Case/Param  #
# GetParam() = ...") compare like any other; the names read must be as
# many as ctest counts (its "Total Tests" and the report's tests=), so
# that a name the readers cannot parse fails rather than dropping out of
# both sides. Every registered test must have been reported, and passed
# or been not run; those not run must be exactly EXPECTED's names (a file,
# one a line), both ways: one not run besides them fails, and so does one
# of them that ran; with LOG, configure's output, a test it says is not
# run ("-- besyn: NAME is not run: ...") counts as not run, registered or
# not. Prints what was compared.
tests_run_check() { # REGISTERED JUNIT EXPECTED [LOG]
  local registered reported expected total count not_run failed status=0
  registered=$(sed -nE 's/^ *Test +#[0-9]+: (.+)$/\1/p' "$1" | LC_ALL=C sort)
  total=$(sed -nE 's/^Total Tests: ([0-9]+)$/\1/p' "$1")
  count=$(grep -c . <<< "$registered" || :)
  if [ "$count" -eq 0 ] || [ "${total:-0}" -eq 0 ]; then
    echo "FAIL: the tree registers no test (built with nocheck, or the tests off)"
    return 1
  fi
  if [ "$count" -ne "$total" ]; then
    echo "FAIL: ctest -N counts $total tests, but $count names were read from its listing"
    return 1
  fi
  if [ ! -s "$2" ]; then
    echo "FAIL: no report of the tests ($2): none ran"
    return 1
  fi
  # "STATUS NAME" for each test case, XML's escapes undone, sorted by name.
  reported=$(sed -nE 's/^[[:space:]]*<testcase name="([^"]*)".* status="([a-z]+)".*/\2 \1/p' "$2" |
    sed 's/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g; s/&apos;/'"'"'/g; s/&amp;/\&/g' |
    LC_ALL=C sort -t ' ' -k 2)
  total=$(sed -nE 's/^[[:space:]]*tests="([0-9]+)".*/\1/p; s/^<testsuite .* tests="([0-9]+)".*/\1/p' "$2" | head -n 1)
  count=$(grep -c . <<< "$reported" || :)
  if [ "$count" -ne "${total:-0}" ]; then
    echo "FAIL: the report counts ${total:-no} tests, but $count test cases were read from it"
    return 1
  fi
  if ! diff -u --label registered --label reported <(printf '%s\n' "$registered") \
    <(cut -d ' ' -f 2- <<< "$reported"); then
    echo "FAIL: other tests were run than the tree registers (- registered, not run; + run, not registered)"
    status=1
  fi
  failed=$(sed -n 's/^fail //p' <<< "$reported")
  if [ -n "$failed" ]; then
    echo "FAIL: $(grep -c . <<< "$failed") tests failed:" "$(paste -sd ' ' <<< "$failed")"
    status=1
  fi
  not_run=$({
    sed -nE 's/^(notrun|disabled) //p' <<< "$reported"
    [ -z "${4-}" ] || sed -nE 's/^-- besyn: ([^ ]+) is not run: .*/\1/p' "$4"
  } | LC_ALL=C sort -u)
  expected=$(sed '/^$/d' "$3" | LC_ALL=C sort -u)
  if ! diff -u --label 'expected not run' --label 'not run' <(grep . <<< "$expected" || :) \
    <(grep . <<< "$not_run" || :); then
    echo "FAIL: other tests than expected were not run (- expected not run, but ran; + not run, not expected)"
    status=1
  fi
  [ "$status" -eq 0 ] || return 1
  echo "$(grep -c . <<< "$registered") tests registered, all reported:" \
    "$(grep -c '^run ' <<< "$reported" || :) passed, $(grep -c . <<< "$not_run" || :) not run as expected"
}

# The ten slowest tests of LOG's ctest run, and the run's own time.
# Not head: sort's output is written in pieces, and one written after head
# has gone ends the script (SIGPIPE, under pipefail), a passing build with
# no word of why.
slowest() { # LOG
  sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+ *(.*[^ ]) +([0-9.]+) sec$/\3 \1 (\2)/p' "$1" |
    sort -rn | sed -n '1,10s/^\([0-9.]*\) /  \1 s  /p'
  grep -E '^Total Test time' "$1" || true
}
