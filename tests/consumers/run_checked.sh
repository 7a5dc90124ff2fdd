#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Runs a consumer's program (under EMULATOR, if one is given) with the
# dynamic loader reporting what it loads, and checks that the libbesyn the
# program ran with is the one in LIBDIR, the build under test: not one in
# a system directory, on LD_LIBRARY_PATH or in another prefix. With "none",
# the program (linked with the archive) must load no libbesyn at all.
#
# usage: run_checked.sh LIBDIR|none PROGRAM [EMULATOR...]
set -eu
expected=$1 program=$2
shift 2
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# qemu-user hands the environment on to the program, but its own loader
# reads LD_DEBUG first; QEMU_SET_ENV sets it for the program's loader.
status=0
LD_DEBUG=libs QEMU_SET_ENV=LD_DEBUG=libs "$@" "$program" 2>"$log" || status=$?
# The program's own error output: the lines without the loader's pid prefix.
grep -v '^ *[0-9][0-9]*:' "$log" >&2 || true
if [ "$status" -ne 0 ]; then
  echo "FAIL: $program exited with status $status"
  exit 1
fi

# "calling init: PATH" names each object as the loader opened it.
loaded=$(sed -n 's/^ *[0-9][0-9]*:[[:space:]]*calling init: \(.*libbesyn[^/]*\)$/\1/p' "$log" | sort -u)
mentioned=$(grep -c 'libbesyn' "$log" || true)
if [ "$expected" = none ]; then
  if [ "$mentioned" -ne 0 ]; then
    echo "FAIL: $program, linked with the archive, loaded a libbesyn:"
    grep 'libbesyn' "$log"
    exit 1
  fi
  echo "$program: loaded no libbesyn"
  exit 0
fi
if [ -z "$loaded" ]; then
  echo "FAIL: the loader reported no libbesyn for $program (LD_DEBUG=libs):"
  grep 'libbesyn' "$log" || true
  exit 1
fi
want=$(cd "$expected" && pwd -P)
printf '%s\n' "$loaded" | while IFS= read -r lib; do
  dir=$(cd "$(dirname "$lib")" 2>/dev/null && pwd -P) || dir=$(dirname "$lib")
  if [ "$dir" != "$want" ]; then
    echo "FAIL: $program loaded $lib, not the library under test in $expected"
    exit 1
  fi
  echo "$program: loaded $lib"
done
