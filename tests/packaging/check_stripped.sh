#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The packaged libraries are stripped as dh_strip strips them: the archive
# of its debug information, the shared library of its symbol table too;
# neither keeps .comment or .note. The archive keeps its symbol table,
# which linking it needs.
#
# usage: check_stripped.sh READELF libbesyn.a libbesyn.so.VERSION
set -eu
readelf=$1 archive=$2 shared=$3
status=0
fail() { echo "FAIL: $*"; status=1; }

sections() { "$readelf" -S -W "$1" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p' | sort -u; }

for lib in "$archive" "$shared"; do
  names=$(sections "$lib")
  [ -n "$names" ] || { echo "FAIL: readelf lists no sections of $lib"; exit 1; }
  kept=$(echo "$names" | grep -E '^(\.debug_|\.zdebug_|\.comment$|\.note$)' | tr '\n' ' ' || true)
  [ -z "$kept" ] || fail "${lib##*/} keeps $kept"
done
sections "$archive" | grep -qx '\.symtab' || fail "${archive##*/} has no symbol table"
! sections "$shared" | grep -qx '\.symtab' || fail "${shared##*/} keeps its symbol table"
[ $status -ne 0 ] || echo "${archive##*/} and ${shared##*/}: stripped"
exit $status
