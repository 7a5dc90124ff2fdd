#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Shows that check_hardening.sh rejects a shared library with text
# relocations: the entry point built with the library's compiler and flags
# into a shared library, as is and with -mrecord-mcount, whose table of
# hook call sites (__mcount_loc, read-only) holds absolute addresses that
# the loader must then write. The first must not be reported, the second
# must be.
#
# usage: check_hardening_sees_textrel.sh SOURCE_DIR WORK READELF CXX [CXXFLAGS...]
#   CXXFLAGS: the library's compile flags, -pg included.
set -u
top=$1 work=$2 readelf=$3 cxx=$4
shift 4
rm -rf "$work" && mkdir -p "$work" || exit 1
status=0
for variant in real record_mcount; do
  extra=
  [ $variant = real ] || extra=-mrecord-mcount
  # $extra is one flag or none.
  # shellcheck disable=SC2086
  if ! { "$cxx" "$@" $extra -fPIC -I"$top/include" -c "$top/src/besyn.cpp" -o "$work/$variant.o" &&
    "$cxx" "$@" -shared -Wl,-z,now -o "$work/lib$variant.so" "$work/$variant.o" -lm; } \
    > "$work/$variant.build.log" 2>&1; then
    cat "$work/$variant.build.log"
    echo "FAIL: $variant does not build"
    exit 1
  fi
  sh "$top/tests/exports/check_hardening.sh" "$readelf" "$top" "$work" "$work/lib$variant.so" \
    > "$work/$variant.log" 2>&1
  reported=$(grep 'has text relocations' "$work/$variant.log")
  case $variant:$reported in
    real:) echo "real: no text relocations reported" ;;
    real:*) echo "FAIL: the real library: $reported"; status=1 ;;
    *:) cat "$work/$variant.log"; echo "FAIL: $variant: no text relocations reported"; status=1 ;;
    *) echo "$variant: $reported" ;;
  esac
done
exit $status
