#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Runs a program built with -pg that makes CALLS calls of besyn_ under
# uftrace and checks that uftrace's report counts exactly that many. uftrace
# records every function that calls the -pg hook, in the program and in the
# libraries it loads, so it counts calls into libbesyn.so as well as into
# the archive. --no-libcall leaves out uftrace's own record of each call
# through the PLT, which would count a call into the shared library twice
# (and once even for a library without the hook).
#
# LIBDIR names the directory the program must load libbesyn.so.1 from; "-"
# says it must not load it at all (it links the archive). Further arguments
# go to uftrace record (--force, for a main program built without -pg).
#
# usage: check_uftrace.sh UFTRACE PROGRAM CALLS LIBDIR|- [RECORD_OPTION...]
set -eu
uftrace=$1 program=$2 calls=$3 libdir=$4
shift 4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

loaded=$(LD_TRACE_LOADED_OBJECTS=1 "$program" | awk '$1 == "libbesyn.so.1" { print $3 }')
if [ "$libdir" = - ]; then
  [ -z "$loaded" ] || { echo "FAIL: $program loads $loaded, not only the archive"; exit 1; }
elif [ "$loaded" != "$libdir/libbesyn.so.1" ]; then
  echo "FAIL: $program loads libbesyn.so.1 from '${loaded}', expected $libdir/libbesyn.so.1"
  exit 1
fi

"$uftrace" record --no-libcall "$@" -d "$work/data" "$program" "$calls"
"$uftrace" report -d "$work/data" > "$work/report"
counted=$(awk '$NF == "besyn_" { print $(NF - 1) }' "$work/report")
if [ "$counted" != "$calls" ]; then
  echo "FAIL: uftrace counted '${counted}' calls of besyn_, expected $calls"
  cat "$work/report"
  exit 1
fi
echo "uftrace counted $counted calls of besyn_${loaded:+ in $loaded}"
