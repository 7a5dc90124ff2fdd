#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The build that .ci/reproducible has reprotest run twice, in two different
# environments, from a copy of the source tree (the working directory):
# configures and builds without the tests, then makes the binary packages
# and the source tarball with cpack into out/release with SOURCE_DATE_EPOCH
# unset (the packages are then dated by CHANGELOG.md's release, which is
# checked), into out/epoch with it set (dated so), and, under umask 077,
# into out/umask077, which must
# hold the same bytes as out/release; and, where the tree has its Debian
# source package (packaging/debian), builds it from that tarball with
# dpkg-buildpackage into dh/, without its tests, and again under umask 077
# into dh077/, which must hold the same bytes. reprotest compares out/*/*
# and the dh build's source and binary packages between the two builds.
#
# usage: reproducible_build.sh [SOURCE_DATE_EPOCH for out/epoch]
set -eu
epoch=${1:-1700000000}
version=$(sed -n 's/^  VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
rm -rf build out dh dh077

# The logs go to build/, which the source tarball leaves out.
mkdir build
cmake -S . -B build -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBESYN_BUILD_TESTS=OFF -DBESYN_BUILD_EXAMPLES=OFF > build/configure.log
cmake --build build > build/build.log

# DIR [VAR=VALUE]: the packages of this build into out/DIR.
pack() {
  dir=$1
  shift
  (cd build &&
    env -u SOURCE_DATE_EPOCH "$@" cpack -G 'TGZ;DEB' -B "../out/$dir" > "cpack-$dir.log" &&
    env -u SOURCE_DATE_EPOCH "$@" cpack --config CPackSourceConfig.cmake -B "../out/$dir" \
      >> "cpack-$dir.log") || { cat "build/cpack-$dir.log"; exit 1; }
  rm -rf "out/$dir/_CPack_Packages"
}
pack release
pack epoch SOURCE_DATE_EPOCH="$epoch"
# DIR EPOCH: every member of DIR's tarballs and of the Debian packages'
# data is dated EPOCH.
dated() {
  when=$(TZ=UTC date -d "@$2" '+%Y-%m-%d %H:%M:%S')
  for f in "$1"/*; do
    case $f in
      *.deb) list=$(dpkg-deb --fsys-tarfile "$f" | TZ=UTC tar -tv --full-time) ;;
      *) list=$(TZ=UTC tar -tzv --full-time -f "$f") ;;
    esac
    others=$(echo "$list" | awk -v when="$when" '$4 " " $5 != when' | head -n 3)
    [ -z "$others" ] || { echo "FAIL: ${f##*/} has members not dated $when:"; echo "$others"; exit 1; }
  done
  echo "$1: every member dated $when"
}
release=$(sed -n 's/^## \[\([0-9.]*\)\] - \([0-9-]*\)$/\1 \2/p' CHANGELOG.md |
  awk -v v="$version" '$1 == v { print $2 }')
dated out/release "$(TZ=UTC date -d "$release 12:00:00" +%s)"
dated out/epoch "$epoch"

(umask 077 && pack umask077)
for f in out/release/*; do
  cmp "$f" "out/umask077/${f##*/}" || { echo "FAIL: umask 077 changes ${f##*/}"; exit 1; }
done
rm -rf out/umask077
echo "out/release and out/umask077: the same packages:" out/release/*

# DIR: the Debian source package built from the release tarball into DIR,
# with the tarball's packaging/debian as its debian/ (modes as the tarball
# has them, whatever the umask), and SOURCE_DATE_EPOCH unset: dpkg sets it
# from debian/changelog.
debian() {
  mkdir "$1"
  cp "out/release/besyn-$version.tar.gz" "$1/besyn_$version.orig.tar.gz"
  tar -xpzf "$1/besyn_$version.orig.tar.gz" -C "$1"
  cp -pR "$1/besyn-$version/packaging/debian" "$1/besyn-$version/debian"
  sh packaging/debian-backport.sh --apt "$1/besyn-$version/debian"
  (cd "$1/besyn-$version" &&
    env -u SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
      dpkg-buildpackage -us -uc) \
    > "build/$1.log" 2>&1 || { cat "build/$1.log"; echo "FAIL: dpkg-buildpackage"; exit 1; }
}
if [ -d packaging/debian ]; then
  debian dh
  (umask 077 && debian dh077)
  for f in dh/*.deb dh/*.dsc dh/*.debian.tar.*; do
    cmp "$f" "dh077/${f#dh/}" || { echo "FAIL: umask 077 changes ${f#dh/}"; exit 1; }
  done
  rm -rf dh077
  echo "dh and dh077: the same packages:" dh/*.deb dh/*.dsc dh/*.debian.tar.*
fi
