#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The packaged archive is stripped of its debug information only: a program
# built with -pg against it still has gprof count every call of besyn_.
#
# usage: check_packaged_gprof.sh FC GPROF SOURCE ARCHIVE WORK
set -eu
fc=$1 gprof=$2 source=$3 archive=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
"$fc" -pg -o "$work/profile_calls" "$source" "$archive" -lm
sh "$(dirname "$0")/../check_gprof.sh" "$gprof" "$work/profile_calls" 3001
