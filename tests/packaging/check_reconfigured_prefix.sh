#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# A build directory configured for the default prefix and configured again
# for /usr installs Debian's layout, every file where a directory configured
# for /usr from the start puts it: the CMake package, besyn.pc and the
# compiled module under lib/<multiarch>, the module in the directory named
# for gfortran's module format. An install directory the user gave stays
# as given in both (here the pkg-config directory).
#
# usage: check_reconfigured_prefix.sh CMAKE SOURCE WORK MULTIARCH CXX FC
set -eu
cmake=$1 source=$2 work=$3 multiarch=$4 cxx=$5 fc=$6
rm -rf "$work"
mkdir -p "$work"
configure() {
  dir=$1
  shift
  "$cmake" -S "$source" -B "$work/$dir" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_Fortran_COMPILER="$fc" -DBESYN_BUILD_TESTS=OFF -DBESYN_BUILD_EXAMPLES=OFF \
    "$@" >> "$work/$dir.log" 2>&1 ||
    { cat "$work/$dir.log"; echo "FAIL: configuring $dir $*"; exit 1; }
}
install() {
  dir=$1
  { "$cmake" --build "$work/$dir" && DESTDIR="$work/$dir.root" "$cmake" --install "$work/$dir"; } \
    >> "$work/$dir.log" 2>&1 || { cat "$work/$dir.log"; echo "FAIL: installing $dir"; exit 1; }
  (cd "$work/$dir.root" && find . ! -type d | sort) > "$work/$dir.files"
}
user=-DBESYN_INSTALL_PKGCONFIGDIR=share/pkgconfig
configure reconfigured "$user"
configure reconfigured -DCMAKE_INSTALL_PREFIX=/usr
install reconfigured
configure fresh -DCMAKE_INSTALL_PREFIX=/usr "$user"
install fresh

status=0
lib="\./usr/lib/$multiarch"
for pattern in "$lib/cmake/besyn/besyn-config\.cmake" '\./usr/share/pkgconfig/besyn\.pc' \
    "$lib/fortran/gfortran-mod-[0-9]+/besyn_mod\.mod" "$lib/libbesyn\.so"; do
  grep -Eqx "$pattern" "$work/fresh.files" ||
    { echo "FAIL: a build configured for /usr installs nothing matching $pattern"; status=1; }
done
if diff -u "$work/fresh.files" "$work/reconfigured.files"; then
  echo "configured again for /usr: the $(wc -l < "$work/fresh.files") files of a build configured for /usr, where it puts them"
else
  echo "FAIL: a build directory configured again for /usr installs elsewhere (+) than one configured for /usr (-)"
  status=1
fi
exit $status
