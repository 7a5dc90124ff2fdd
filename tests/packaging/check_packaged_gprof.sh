#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The packaged archive is stripped of its debug information only: a program
# built with -pg against it still has gprof count every call of besyn_.
#
# A Fortran compiler without -pg (flang-new) compiles the program without
# it, and LINKER, a driver that has -pg, links it with the Fortran run time
# that the LINK_OPTIONs name.
#
# usage: check_packaged_gprof.sh FC GPROF SOURCE ARCHIVE WORK [LINKER LINK_OPTION...]
set -eu
fc=$1 gprof=$2 source=$3 archive=$4 work=$5
shift 5
rm -rf "$work"
mkdir -p "$work"
if [ $# -eq 0 ]; then
  "$fc" -pg -o "$work/profile_calls" "$source" "$archive" -lm
else
  "$fc" -c -o "$work/profile_calls.o" "$source"
  linker=$1
  shift
  "$linker" -pg -o "$work/profile_calls" "$work/profile_calls.o" "$archive" -lm "$@"
fi
sh "$(dirname "$0")/../profile/check_gprof.sh" "$gprof" "$work/profile_calls" 3001
