#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Builds a caller of the installed besyn with the Fortran compiler FC (given
# FLAGS when compiling) by one ROUTE, links it with the installed shared
# library, and checks that it prints, for every case of CASES, the bits of
# the platform's yn (REFERENCE, reference.c), and that it loaded LIBDIR's
# libbesyn.so.1. The routes: module, the installed besyn_mod.f90 compiled by
# FC (a compiled module is readable by its own compiler only); external,
# DOUBLE PRECISION BESYN and EXTERNAL BESYN by hand; include, INCLUDE
# 'besyn.inc' from PREFIX/include.
#
# usage: check_caller.sh REFERENCE CASES SOURCES PREFIX LIBDIR ROUTE FC [FLAG...]
set -eu
reference=$1 cases=$2 sources=$3 prefix=$4 libdir=$5 route=$6 fc=$7
shift 7

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$reference" "$cases" input expected

set -x
case $route in
  module)
    "$fc" "$@" -c "$prefix/include/besyn_mod.f90" -o besyn_mod.o
    "$fc" "$@" -c "$sources/caller_module.f90" -o caller.o ;;
  external) "$fc" "$@" -c "$sources/caller_external.F" -o caller.o ;;
  include) "$fc" "$@" -DBESYN_INCLUDE "-I$prefix/include" -c "$sources/caller_external.F" -o caller.o ;;
  *) echo "FAIL: unknown route $route"; exit 1 ;;
esac
"$fc" caller.o "-L$libdir" -lbesyn -o caller
set +x
if ! LD_LIBRARY_PATH=$libdir ./caller < input > got; then
  echo "FAIL: $fc's caller ($route) fails"
  exit 1
fi

loaded=$(LD_LIBRARY_PATH=$libdir LD_TRACE_LOADED_OBJECTS=1 ./caller |
  awk '$1 == "libbesyn.so.1" { print $3 }')
if [ "$loaded" != "$libdir/libbesyn.so.1" ]; then
  echo "FAIL: the caller loads libbesyn.so.1 from '${loaded}', expected $libdir"
  exit 1
fi
if ! cmp -s expected got; then
  echo "FAIL: $fc's caller ($route) differs from yn (order, x bits, result bits):"
  diff expected got | head -20
  exit 1
fi
echo "$fc's caller ($route): $(wc -l < got) cases, every result yn's bits"
