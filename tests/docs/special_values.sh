#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# What special_values prints against README.md's table and the manual
# page's ERRORS as man renders them (special_values.awk).
#
# usage: special_values.sh PROGRAM GROFF README MANPAGE
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" > "$work/measured"
cat "$work/measured"
"$2" -man -Tascii -rLL=500n -P-cbou "$4" > "$work/man.txt" 2>/dev/null
awk -f "$(dirname "$0")/special_values.awk" "$work/measured" "$3" "$work/man.txt"
