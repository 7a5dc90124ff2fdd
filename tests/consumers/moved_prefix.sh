#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# An installed tree still works once moved: copies PREFIX to MOVED, checks
# that every directory besyn.pc names there (-I, -L and its variables) lies
# in MOVED, then runs COMMAND with pkg-config searching MOVED's PCDIR only
# (PKG_CONFIG_LIBDIR, none of the user's PKG_CONFIG_PATH).
#
# usage: moved_prefix.sh PKG_CONFIG PREFIX MOVED PCDIR COMMAND...
set -eu
pkg_config=$1 prefix=$2 moved=$3 pcdir=$4
shift 4
rm -rf "$moved"
cp -R "$prefix" "$moved"
moved=$(cd "$moved" && pwd -P)
PKG_CONFIG_LIBDIR=$moved/$pcdir
export PKG_CONFIG_LIBDIR
unset PKG_CONFIG_PATH PKG_CONFIG_SYSROOT_DIR

status=0
dirs=
for flag in $("$pkg_config" --cflags --libs besyn); do
  case $flag in -I* | -L*) dirs="$dirs ${flag#-?}" ;; esac
done
for var in libdir includedir fmoddir; do
  dirs="$dirs $("$pkg_config" --variable=$var besyn)"
done
for dir in $dirs; do
  real=$(cd "$dir" 2> /dev/null && pwd -P) || { echo "FAIL: besyn.pc names $dir, which is not there"; status=1; continue; }
  case $real/ in
    "$moved"/*) ;;
    *) echo "FAIL: besyn.pc names $dir, outside the moved tree"; status=1 ;;
  esac
done
[ $status -eq 0 ] || exit 1
echo "besyn.pc in the moved tree names only directories in it"
exec "$@"
