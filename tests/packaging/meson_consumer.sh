#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Configures, builds and tests the Meson consumer in a fresh directory,
# with besyn.pc found by pkg-config, and checks that the programs built with
# dependency('besyn') need libbesyn.so.1 and load it from LIBDIR, the
# libraries under test, and that the one built with static: true loads none.
#
# usage: meson_consumer.sh MESON READELF SOURCE CONSUMER_SOURCES BUILD LIBDIR RUN_CHECKED
set -eu
meson=$1 readelf=$2 source=$3 sources=$4 build=$5 libdir=$6 run_checked=$7
rm -rf "$build"
"$meson" setup "$build" "$source" -Dsrc="$sources"
"$meson" test -C "$build" --print-errorlogs
for program in c_meson module_meson include_meson include_meson_static; do
  needs=no
  "$readelf" -d "$build/$program" | grep -q 'NEEDED.*\[libbesyn\.so\.1\]' && needs=yes
  case $program:$needs in
    *_static:no) sh "$run_checked" none "$build/$program" ;;
    *_meson:yes) sh "$run_checked" "$libdir" "$build/$program" ;;
    *) echo "FAIL: $program needs libbesyn.so.1: $needs"; exit 1 ;;
  esac
done
echo "meson: the shared programs need libbesyn.so.1, the static one does not"
