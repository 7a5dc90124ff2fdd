#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Every test is reported where its tools are missing: the tree is
# configured again, with this build's options, where no program but the
# compilers, binutils, the linker its flags name, make, gzip and
# dpkg-buildflags is found (a PATH of those alone, and no system search
# path), and each test this build registers must be registered there too,
# the ones that cannot run as stand-ins. And each
# Debian package the stand-ins' notes name ("Debian's A, B and C") is one
# that an install line of the documents installs (the blocks marked
# "run by tests/docs: quick-start-packages" or "packages-...", and
# README's "ci: install on ..." ones), so that doing what a note says
# brings what README installs. No install line names dpkg or apt, which
# every Debian system has and which run the install lines themselves.
#
# usage: check_stand_ins.sh BUILD WORK SOURCE DOC... -- CMAKE [CONFIGURE OPTION...]
set -u
build=$1 work=$2 source=$3
shift 3
docs=
while [ $# -gt 0 ] && [ "$1" != -- ]; do docs="$docs $1"; shift; done
shift
cmake=$1
shift
rm -rf "$work"
mkdir -p "$work/bin"
# dpkg-buildflags (perl, and it asks dpkg) gives the Debian flag sets'
# toolchain files their flags, with which the tree is configured again.
for tool in as ld gprof gzip make sh dpkg-buildflags perl dpkg; do
  found=$(command -v "$tool") && ln -s "$found" "$work/bin/$tool"
done
# The build's own toolchain stays, as the user chose it: its compilers and
# archivers, by the names toolchain files look them up by (clang++-19,
# llvm-ar-19), and the linker its flags choose by name (-fuse-ld=lld, as
# LDFLAGS give it: gcc's drivers then seek ld.lld on PATH).
set -f
for option; do
  case $option in
    -DCMAKE_*_COMPILER=/* | -DCMAKE_AR=/* | -DCMAKE_RANLIB=/*)
      path=${option#*=}
      [ -e "$work/bin/${path##*/}" ] || ln -s "$path" "$work/bin/${path##*/}" ;;
    -DCMAKE_*_FLAGS*=*)
      # shellcheck disable=SC2086 # the flags, one word each
      for flag in ${option#*=}; do
        case $flag in
          -fuse-ld=/*) ;;
          -fuse-ld=*)
            linker=ld.${flag#-fuse-ld=}
            found=$(command -v "$linker") && [ ! -e "$work/bin/$linker" ] &&
              ln -s "$found" "$work/bin/$linker" ;;
        esac
      done ;;
  esac
done
set +f

PATH=$work/bin "$cmake" -S "$source" -B "$work/build" -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF \
  "$@" > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "FAIL: configuring without the tools"; exit 1; }

# The names add_test gave in a directory of a build tree and those below
# it that ctest reads (subdirs), not in the trees the tests build there.
names() {
  [ -f "$1/CTestTestfile.cmake" ] || return 0
  sed -n 's/^add_test(\[=\[\([^]]*\)\]=\].*/\1/p' "$1/CTestTestfile.cmake"
  sed -n 's/^subdirs("\(.*\)")$/\1/p' "$1/CTestTestfile.cmake" | while read -r dir; do
    case $dir in /*) ;; *) dir=$1/$dir ;; esac
    names "$dir"
  done
}
names "$build" | sort -u > "$work/registered"
names "$work/build" | sort -u > "$work/without_tools"
status=0
missing=$(comm -23 "$work/registered" "$work/without_tools")
if [ -n "$missing" ]; then
  echo "FAIL: without their tools, these tests are neither registered nor reported:"
  printf '%s\n' "$missing" | sed 's/^/  /'
  status=1
fi
stand_ins=$(grep -c '^-- besyn: [^ ]* is not run: ' "$work/configure.log")
[ "$stand_ins" -gt 0 ] || { echo "FAIL: no test reported as not run without the tools"; status=1; }

# The packages the install lines name.
# shellcheck disable=SC2086 # $docs is a list of files
awk '
  /<!-- (run by tests\/docs: (quick-start-packages|packages-[a-z0-9-]+)|ci: install on .*) -->/ {
    marked = 1; next
  }
  marked && /^```/ { inside = !inside; if (!inside) marked = 0; next }
  inside {
    for (i = 1; i <= NF; i++)
      if ($i ~ /^[a-z0-9][a-z0-9+.-]+$/ && $i != "sudo" && $i != "apt-get" && $i != "install")
        print $i
  }' $docs | sort -u > "$work/installed"
[ -s "$work/installed" ] || { echo "FAIL: no install line found in$docs"; status=1; }
printf '%s\n' dpkg apt >> "$work/installed"

# The packages the notes name: after "Debian's", up to the closing
# parenthesis, the next "(" or the end of the note.
sed -n 's/^-- besyn: \([^ ]*\) is not run: \(.*\)$/\1 \2/p' "$work/configure.log" |
while read -r test note; do
  printf '%s\n' "$note" | grep -o "Debian's [^()]*" | sed "s/^Debian's //; s/,/ /g; s/ and / /g" |
    tr ' ' '\n' | sed '/^$/d' | while read -r package; do
      grep -qxF "$package" "$work/installed" ||
        echo "FAIL: $test's note names $package, which no install line installs: $note"
    done
done > "$work/unknown"
if [ -s "$work/unknown" ]; then
  cat "$work/unknown"
  status=1
fi
[ $status -ne 0 ] || echo "without their tools, the $(wc -l < "$work/registered") tests are all registered," \
  "$stand_ins of them as stand-ins whose packages the install lines install"
exit $status
