#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# docs/building.md's command that builds and runs the example with flang,
# as written, in a copy of the source tree whose build/ was configured with
# gfortran first, as README's quick start leaves it: the command must build
# with flang all the same (a build directory keeps the compiler it was
# first configured with unless told otherwise), and the example must run
# and gprof count its calls.
#
# usage: flang_example.sh SOURCE_DIR BINARY_DIR BUILDING_MD
set -eu
src=$1 bin=$2 page=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC1091 # checked on its own
. "$here/lib.sh"
copy_user_tree "$src" "$bin" "$work/src"
one_block "run by tests/docs: flang-example" "$page" "$work/commands"
echo "== the commands:"
cat "$work/commands"

cd "$work/src"
env -u FC cmake -S . -B build -DBESYN_BUILD_TESTS=OFF > "$work/gfortran.log" 2>&1 ||
  { cat "$work/gfortran.log"; echo "FAIL: configuring with gfortran"; exit 1; }
grep '^CMAKE_Fortran_COMPILER:' build/CMakeCache.txt
# Without the Fortran flags a package build exports (dpkg-buildflags' are
# gfortran's, which flang rejects): a user's shell has none.
env -u FCFLAGS -u FFLAGS sh -ex "$work/commands" > "$work/out" 2>&1 ||
  { cat "$work/out"; echo "FAIL: the commands fail"; exit 1; }
cat "$work/out"
compiler=$(sed -n 's/^CMAKE_Fortran_COMPILER:[A-Z]*=//p' build/CMakeCache.txt)
case $compiler in
  *flang*) ;;
  *) echo "FAIL: build/ still builds with $compiler"; exit 1 ;;
esac
counted=$(awk '$NF == "besyn_" { print $(NF - 3) }' "$work/out")
if [ -z "$counted" ] || [ "$counted" -eq 0 ]; then
  echo "FAIL: gprof counts no calls of besyn_ in the example's output"
  exit 1
fi
echo "as documented: the example, built with $compiler in a build/ first configured with gfortran, and $counted calls counted"
