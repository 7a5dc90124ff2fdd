#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Configuring in the source tree (cmake -S . -B .), as a Debian maintainer's
# unpacked release with its debian/ may be, leaves debian/ as it was: no
# file in it changes and none is added, though the binary packages' Debian
# files are made (elsewhere in the build tree).
#
# usage: check_configure_in_source.sh CMAKE SOURCE WORK CXX FC
set -eu
cmake=$1 source=$2 work=$3 cxx=$4 fc=$5
rm -rf "$work"
mkdir -p "$work/src"
# What configuring without the tests and the example reads.
for f in CMakeLists.txt CHANGELOG.md LICENSE README.md cmake docs fortran include packaging src; do
  cp -R "$source/$f" "$work/src/"
done
cp -R "$source/packaging/debian" "$work/src/debian"
state() { (cd "$work/src/debian" && find . -type f -exec sha256sum {} + | sort -k 2); }
state > "$work/before"

"$cmake" -S "$work/src" -B "$work/src" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_Fortran_COMPILER="$fc" -DCMAKE_INSTALL_PREFIX=/usr \
  -DBESYN_BUILD_TESTS=OFF -DBESYN_BUILD_EXAMPLES=OFF > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "FAIL: configuring in the source tree"; exit 1; }
[ -s "$work/src/CMakeFiles/besyn-debian/changelog" ] ||
  { echo "FAIL: the binary packages' Debian files were not made"; exit 1; }

if state | diff -u "$work/before" - ; then
  echo "debian/: $(wc -l < "$work/before") files, untouched by configuring in the source tree"
else
  echo "FAIL: configuring in the source tree changed debian/ (- before, + after)"
  exit 1
fi
