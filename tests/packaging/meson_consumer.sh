#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Configures, builds and tests the Meson consumer in a fresh directory,
# with besyn.pc found under PKG_CONFIG_PATH, and checks that the programs
# built with dependency('besyn') need libbesyn.so.1 and the one built with
# static: true does not.
#
# usage: meson_consumer.sh MESON READELF SOURCE CONSUMER_SOURCES BUILD
set -eu
meson=$1 readelf=$2 source=$3 sources=$4 build=$5
rm -rf "$build"
"$meson" setup "$build" "$source" -Dsrc="$sources"
"$meson" test -C "$build" --print-errorlogs
for program in c_meson module_meson include_meson include_meson_static; do
  needs=no
  "$readelf" -d "$build/$program" | grep -q 'NEEDED.*\[libbesyn\.so\.1\]' && needs=yes
  case $program:$needs in
    *_static:no | *_meson:yes) ;;
    *) echo "FAIL: $program needs libbesyn.so.1: $needs"; exit 1 ;;
  esac
done
echo "meson: the shared programs need libbesyn.so.1, the static one does not"
