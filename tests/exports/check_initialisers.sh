#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn has no start-up step: a shared library runs no code of its own when
# it is loaded, only what the C run time puts into every shared library
# (crti's _init, crtbegin's frame_dummy). Its initialisers, counted from the
# dynamic section (DT_INIT, DT_INIT_ARRAYSZ, DT_PREINIT_ARRAYSZ) and the
# section table (.init, .init_array, .preinit_array, .ctors), which strip
# leaves, must be exactly those of an empty shared library linked by the
# same compiler with the build's compile flags (which select the target's
# ABI) and the options that keep crtfastmath.o out, as libbesyn.so's link
# has them. Link options that bring start-up files of their own are what
# this catches: -mpc64 (crtprec64.o sets the x87 precision of the whole
# process), -Ofast (crtfastmath.o), and constructors.
#
# usage: check_initialisers.sh READELF LIBRARY CXX [CXXFLAG...]
set -eu
readelf=$1 lib=$2
shift 2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/empty.cpp"
"$@" -shared -fPIC -o "$work/reference.so" "$work/empty.cpp" \
  -O2 -fno-fast-math -fno-unsafe-math-optimizations

# One line: the dynamic entries and section sizes that run code at load.
initialisers() {
  init=$("$readelf" -dW "$1" | awk '$2 == "(INIT)" { n++ } END { print n + 0 }')
  sizes=$("$readelf" -dW "$1" | awk '$2 ~ /^\((INIT|PREINIT)_ARRAYSZ\)$/ { printf " %s=%s", $2, $3 }')
  # Section lines: [Nr] Name Type Address Off Size ...
  sections=$("$readelf" -SW "$1" | awk '
    /^ *\[ *[0-9]+\]/ {
      sub(/^ *\[ *[0-9]+\] */, "")
      if ($1 ~ /^\.(init|init_array|preinit_array|ctors)$/) printf " %s=0x%s", $1, $5
    }')
  echo "DT_INIT=$init$sizes$sections"
}

reference=$(initialisers "$work/reference.so")
echo "an empty shared library of $1: $reference"
found=$(initialisers "$lib")
if [ "$found" != "$reference" ]; then
  echo "FAIL: $lib has initialisers of its own: $found"
  exit 1
fi
echo "$lib: the same"
