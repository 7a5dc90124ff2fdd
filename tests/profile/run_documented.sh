#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Runs the profiling commands the documentation shows, as written, and checks
# the profiler's count of besyn_. The block is the one shell code block
# marked "run by tests/profile: BLOCK" in the FILEs (Markdown, or a manual
# page: FILE ending in .1 to .9; a directory stands for its *.md files,
# read when the test runs); there must be exactly one. Where it names
# the install prefix /usr/local, the test prefix takes its place: LIBDIR for
# /usr/local/lib, PREFIX/include for /usr/local/include; any other use of
# /usr/local fails. The compiled module directory of flang,
# /usr/local/lib/fortran/LLVMFlang-<version>, is the installed one in a
# build by the block's flang; in any other build the test compiles the
# installed module source with the block's flang, as the documentation says a program built
# with another compiler does. The block runs in an empty directory holding
# prog.f and prog.f90, which make CALLS calls of besyn_: the blocks marked
# "run by tests/profile: prog.f" (and prog.f90) where the FILEs give
# them, else PROGRAMS/prog.f (prog.f90); with LD_LIBRARY_PATH=LIBDIR
# standing in for ldconfig after an install.
#
# BLOCK uftrace must build a.out with the shared library from LIBDIR and
# print uftrace's report; any other BLOCK must build a.out with the archive
# (it loads no libbesyn.so) and print gprof's flat profile.
#
# usage: run_documented.sh BLOCK PREFIX LIBDIR PROGRAMS CALLS FILE|DIR...
set -eu
block=$1 prefix=$2 libdir=$3 programs=$4 calls=$5
shift 5
here=$(dirname "$0") sources="$*"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# extract NAME OUT: the blocks marked "run by tests/profile: NAME" in the
# FILEs into OUT; prints how many there are.
extract() {
  marker="run by tests/profile: $1" out=$2
  for arg in $sources; do
    if [ -d "$arg" ]; then set -- "$arg"/*.md; else set -- "$arg"; fi
    for file in "$@"; do
      man=0
      case $file in *.[1-9]) man=1 ;; esac
      awk -v marker="$marker" -v man=$man -f "$here/extract.awk" "$file"
    done
  done > "$out"
  grep -c '^# from ' "$out" || :
}
found=$(extract "$block" "$work/documented")
if [ "$found" -ne 1 ]; then
  echo "FAIL: $found blocks marked \"run by tests/profile: $block\" in $sources, expected 1"
  cat "$work/documented"
  exit 1
fi
mkdir "$work/run"
for program in prog.f prog.f90; do
  case $(extract $program "$work/$program") in
    0) cp "$programs/$program" "$work/run/" ;;
    1) echo "== $program, as documented:"
       sed 1d "$work/$program" | tee "$work/run/$program" ;;
    *) echo "FAIL: more than one block marked \"run by tests/profile: $program\""; exit 1 ;;
  esac
done

# A replacement text for sed's s|||: \, | and & stand for themselves.
quote() { printf '%s\n' "$1" | sed 's/[\\|&]/\\&/g'; }

flang_module=
if grep -q '/usr/local/lib/fortran/LLVMFlang-' "$work/documented"; then
  flang=$(awk '/\/usr\/local\/lib\/fortran\/LLVMFlang-/ { print $1; exit }' "$work/documented")
  # Only a module that the block's flang wrote is one it can read.
  version=$("$flang" --version | sed -n '1s/.* version \([0-9.]*\).*/\1/p')
  if [ -n "$version" ] && [ -d "$libdir/fortran/LLVMFlang-$version" ]; then
    flang_module=$libdir/fortran/LLVMFlang-$version
  else
    flang_module=$work/flang-module
    mkdir "$flang_module"
    "$flang" -module-dir "$flang_module" -c "$prefix/include/besyn_mod.f90" \
      -o "$flang_module/besyn_mod.o"
  fi
fi
sed -e "s|/usr/local/lib/fortran/LLVMFlang-[0-9.]*|$(quote "$flang_module")|g" \
    -e "s|/usr/local/lib|$(quote "$libdir")|g" \
    -e "s|/usr/local/include|$(quote "$prefix/include")|g" \
    "$work/documented" > "$work/commands"
if grep -n '/usr/local' "$work/commands"; then
  echo "FAIL: the block names /usr/local other than as lib or include"
  exit 1
fi
echo "== the commands, with the test prefix:"
cat "$work/commands"

cd "$work/run"
if ! LD_LIBRARY_PATH=$libdir sh -ex ../commands > ../out 2>&1; then
  cat ../out
  echo "FAIL: the commands fail as documented"
  exit 1
fi
cat ../out

# The library the program was linked with.
[ -x a.out ] || { echo "FAIL: the commands build no a.out"; exit 1; }
loaded=$(LD_LIBRARY_PATH=$libdir LD_TRACE_LOADED_OBJECTS=1 ./a.out |
  awk '$1 == "libbesyn.so.1" { print $3 }')
if [ "$block" = uftrace ]; then
  column=1   # uftrace report: ... Calls Function
  [ "$loaded" = "$libdir/libbesyn.so.1" ] || {
    echo "FAIL: a.out loads libbesyn.so.1 from '${loaded}', expected $libdir"; exit 1; }
else
  column=3   # gprof -p: ... calls self/call total/call name
  [ -z "$loaded" ] || { echo "FAIL: a.out loads $loaded, not only the archive"; exit 1; }
fi

rows=$(awk '$NF == "besyn_"' ../out | wc -l)
counted=$(awk -v c=$column '$NF == "besyn_" { print $(NF - c) }' ../out)
if [ "$rows" -ne 1 ] || [ "$counted" != "$calls" ]; then
  echo "FAIL: the profile counts '${counted}' calls of besyn_ (in $rows rows), expected $calls"
  exit 1
fi
echo "as documented, $block counts $counted calls of besyn_${loaded:+ in $loaded}"
