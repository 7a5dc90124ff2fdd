#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Runs a program built with -pg and linked with the archive, which makes
# CALLS calls of besyn_, and checks that gprof's flat profile counts exactly
# that many.
#
# usage: check_gprof.sh GPROF PROGRAM CALLS [EMULATOR...]
set -eu
gprof=$1 program=$2 calls=$3
shift 3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$@" "$program" "$calls"
[ -s gmon.out ] || { echo "FAIL: no gmon.out written"; exit 1; }

"$gprof" -b -p "$program" gmon.out > flat.txt
# gprof names a function by its code's symbol: besyn_, or .besyn_ on
# 64-bit POWER's ELFv1, where besyn_ is the function descriptor. Exactly one
# line may name either.
counted=$(awk '$NF == "besyn_" || $NF == ".besyn_" { print $(NF - 3) }' flat.txt |
  tr '\n' ' ' | sed 's/ $//')
if [ "$counted" != "$calls" ]; then
  echo "FAIL: gprof counted '${counted}' calls of besyn_, expected $calls"
  cat flat.txt
  exit 1
fi
echo "gprof counted $counted calls of besyn_"
