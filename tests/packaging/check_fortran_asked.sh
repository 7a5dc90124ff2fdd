#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Configuring with a Fortran compiler asked for (FC, CMAKE_Fortran_COMPILER,
# BESYN_FORTRAN=ON) that is missing fails, naming what asked for it and the
# compiler; one that never asked for Fortran (or turned the module off)
# configures without the module and says so. A build directory whose
# configure failed, or that found no compiler, gets the module once a
# compiler is there. "No compiler" is a PATH that holds the assembler and
# linker only.
#
# usage: check_fortran_asked.sh CMAKE GENERATOR MAKE_PROGRAM SOURCE WORK CXX FC
set -eu
cmake=$1 generator=$2 make=$3 source=$4 work=$5 cxx=$6 fc=$7
rm -rf "$work"
mkdir -p "$work/bin"
for tool in as ld; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
# The C++ compiler from there too, as a script that runs it: CMake 4
# also looks for a Fortran compiler in the directory the C++ compiler
# really is in (in Debian unstable's package build, dh passes
# /usr/bin/x86_64-linux-gnu-g++, and CMake 4.3 found /usr/bin/gfortran).
printf '#!/bin/sh\nexec %s "$@"\n' "$(command -v "$cxx")" > "$work/bin/c++"
chmod +x "$work/bin/c++"
cxx=$work/bin/c++
path=$PATH
status=0

# DIR EXIT PATTERN [ENV=VALUE...] [-- OPTION...]: configuring DIR exits
# EXIT (0 or not) and says what PATTERN (a grep -E one, on the message
# with its lines joined) matches.
check() {
  dir=$1 exit=$2 pattern=$3
  shift 3
  set -- env "$@"
  for arg; do
    shift
    if [ "$arg" = -- ]; then
      set -- "$@" "$cmake" -S "$source" -B "$work/$dir" -G "$generator"
      set -- "$@" -DCMAKE_MAKE_PROGRAM="$make" -DCMAKE_CXX_COMPILER="$cxx"
    else
      set -- "$@" "$arg"
    fi
  done
  if "$@" > "$work/$dir.log" 2>&1; then got=0; else got=1; fi
  said=$(tr '\n' ' ' < "$work/$dir.log" | tr -s ' ')
  if [ "$got" != "$exit" ]; then
    cat "$work/$dir.log"
    echo "FAIL: $* exits $got, not $exit"
    status=1
  elif ! printf '%s\n' "$said" | grep -Eq -- "$pattern"; then
    cat "$work/$dir.log"
    echo "FAIL: $* does not say: $pattern"
    status=1
  else
    echo "ok: $dir (exit $got): $pattern"
  fi
}
off="-DBESYN_BUILD_TESTS=OFF -DBESYN_BUILD_EXAMPLES=OFF"
# shellcheck disable=SC2086 # $off is two options
{
check fc_missing 1 'FC=gfortran-99, but gfortran-99 was not found' FC=gfortran-99 -- $off
check fc_missing_tests 1 'FC=gfortran-99, but gfortran-99 was not found' FC=gfortran-99 --
check compiler_missing 1 'CMAKE_Fortran_COMPILER=gfortran-99, but gfortran-99 was not found' \
  -u FC -- $off -DCMAKE_Fortran_COMPILER=gfortran-99
check fc_broken 1 'FC=/bin/false, but /bin/false is no working Fortran compiler' \
  FC=/bin/false -- $off
check fc_off 0 'module is not built: BESYN_FORTRAN is OFF; FC=gfortran-99 is not used' \
  FC=gfortran-99 -- $off -DBESYN_FORTRAN=OFF
check none 0 'module is not built: no Fortran compiler was found' \
  -u FC PATH="$work/bin" -- $off
check none_on 1 'BESYN_FORTRAN is ON, and no Fortran compiler was found' \
  -u FC PATH="$work/bin" -- $off -DBESYN_FORTRAN=ON
check none_tests 1 'tests and the example .* no Fortran compiler was found: install one' \
  -u FC PATH="$work/bin" --
# The same directories again, with a compiler there.
check fc_missing 0 'Looking for a Fortran compiler - /' \
  FC="$fc" PATH="$path" -- $off
check none 0 'Looking for a Fortran compiler - /' \
  -u FC PATH="$path" -- $off
}
for dir in fc_missing none; do
  grep -qx 'BESYN_FORTRAN:BOOL=ON' "$work/$dir/CMakeCache.txt" ||
    { echo "FAIL: $dir, configured again with a compiler, does not build the module"; status=1; }
done
exit $status
