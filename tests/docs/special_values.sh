#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# What special_values prints against README.md's table and the manual
# page's ERRORS as man renders them (special_values.awk).
#
# usage: special_values.sh GROFF README MANPAGE [EMULATOR...] PROGRAM
#   BESYN_PROCESSOR (environment): the target's processor (CMake's), for
#   the flags a document gives for one processor, "(on PROCESSOR: FLAGS)"
set -eu
groff=$1 readme=$2 man=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$@" > "$work/measured"
cat "$work/measured"
"$groff" -man -Tascii -rLL=500n -P-cbou "$man" > "$work/man.txt" 2>/dev/null
awk -v processor="${BESYN_PROCESSOR-}" -f "$(dirname "$0")/special_values.awk" "$work/measured" "$readme" "$work/man.txt"
