#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Builds and runs the fpm project PROJECT (its fpm.toml, with PROGRAM as
# app/main.f90, which makes CALLS calls of besyn_) against an installed
# besyn: FC compiles with -pg and FMODDIR's compiled module, and links with
# -pg and LIBDIR's archive. Checks that the program loads no libbesyn.so and
# that gprof counts exactly CALLS calls of besyn_.
#
# usage: check_fpm.sh FPM FC GPROF FMODDIR LIBDIR PROJECT PROGRAM CALLS
set -eu
fpm=$1 fc=$2 gprof=$3 fmoddir=$4 libdir=$5 project=$6 program=$7 calls=$8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/app"
cp "$project/fpm.toml" "$work"
cp "$program" "$work/app/main.f90"
cd "$work"
# fpm keeps nothing outside the project for a package without dependencies;
# HOME keeps it so all the same.
HOME=$work FPM_FC=$fc "$fpm" run --verbose --flag "-pg -I$fmoddir" --link-flag "-pg -L$libdir"

exe=$(find build -path '*/app/besyn_fpm_consumer' -type f)
if [ -z "$exe" ] || [ ! -s gmon.out ]; then
  echo "FAIL: no program or no gmon.out"
  exit 1
fi
if LD_TRACE_LOADED_OBJECTS=1 "$exe" | grep -q libbesyn; then
  echo "FAIL: the program loads a libbesyn.so, not only the archive"
  exit 1
fi
"$gprof" -b -p "$exe" gmon.out > flat.txt
counted=$(awk '$NF == "besyn_" { print $(NF - 3) }' flat.txt | tr '\n' ' ' | sed 's/ $//')
if [ "$counted" != "$calls" ]; then
  echo "FAIL: gprof counted '${counted}' calls of besyn_, expected $calls"
  cat flat.txt
  exit 1
fi
echo "fpm's program: gprof counted $counted calls of besyn_"
