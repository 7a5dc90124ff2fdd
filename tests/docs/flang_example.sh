#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# docs/building.md's command that builds and runs the example with flang,
# as written, in a copy of the source tree whose build/ was configured with
# gfortran first, as README's quick start leaves it: the command must build
# with flang in the directory it names, leave build/ alone (still
# gfortran's, no file of it changed), and the example must run and gprof
# count its calls.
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

dir=$(sed -n 's/.* -B \([^ ]*\) .*/\1/p' "$work/commands" | head -n 1)
if [ -z "$dir" ] || [ "$dir" = build ]; then
  echo "FAIL: the commands configure no build directory of their own (-B DIR): '$dir'"
  exit 1
fi

cd "$work/src"
env -u FC cmake -S . -B build -DBESYN_BUILD_TESTS=OFF > "$work/gfortran.log" 2>&1 ||
  { cat "$work/gfortran.log"; echo "FAIL: configuring with gfortran"; exit 1; }
grep '^CMAKE_Fortran_COMPILER:' build/CMakeCache.txt
touch "$work/stamp"
sleep 1
# Without the Fortran flags a package build exports (dpkg-buildflags' are
# gfortran's, which flang rejects): a user's shell has none.
env -u FCFLAGS -u FFLAGS sh -ex "$work/commands" > "$work/out" 2>&1 ||
  { cat "$work/out"; echo "FAIL: the commands fail"; exit 1; }
cat "$work/out"
compiler() { sed -n 's/^CMAKE_Fortran_COMPILER:[A-Z]*=//p' "$1/CMakeCache.txt"; }
case $(compiler "$dir") in
  *flang*) ;;
  *) echo "FAIL: $dir builds with $(compiler "$dir")"; exit 1 ;;
esac
changed=$(find build -newer "$work/stamp" | head -n 5)
if [ -n "$changed" ] || [ "$(compiler build)" = "$(compiler "$dir")" ]; then
  echo "FAIL: the commands changed README's build/ (compiler $(compiler build)): $changed"
  exit 1
fi
counted=$(awk '$NF == "besyn_" { print $(NF - 3) }' "$work/out")
if [ -z "$counted" ] || [ "$counted" -eq 0 ]; then
  echo "FAIL: gprof counts no calls of besyn_ in the example's output"
  exit 1
fi
echo "as documented: the example, built with $(compiler "$dir") in $dir/, and $counted calls counted; build/ untouched"
