#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The declarations the documents show are those of the installed sources:
# the manual page's SYNOPSIS (as man renders it) gives besyn.h's prototype,
# besyn.inc's statements and besyn_mod.f90's interface, line for line; each
# line of README.md's excerpt of the interface is one of the module's.
#
# usage: synopsis.sh GROFF SOURCE_DIR
set -eu
groff=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Lines trimmed, blanks squeezed; Fortran's ! comments dropped with -v f=1.
clean() { awk -v f="${f:-0}" '{ if (f) sub(/!.*/, ""); gsub(/[ \t]+/, " "); sub(/^ /, ""); sub(/ $/, ""); if ($0 != "") print }'; }
same() {  # WHAT DOCUMENTED SOURCE
  if diff -u --label "documented" --label "source" "$2" "$3"; then
    echo "ok: $1"
  else
    echo "FAIL: $1 differs from its source (- documented, + source)"
    status=1
  fi
}

"$groff" -man -Tascii -rLL=500n -P-cbou "$src/docs/besyn.3" 2>/dev/null |
  sed -n '/^SYNOPSIS$/,/^DESCRIPTION$/p' > "$work/synopsis"
[ -s "$work/synopsis" ] || { echo "FAIL: the manual page has no SYNOPSIS"; exit 1; }

# The C prototype, without the header's attribute macros.
grep 'besyn_(' "$work/synopsis" | clean > "$work/doc.h"
grep -E '^[A-Z_ ]*double besyn_\(' "$src/include/besyn.h" |
  sed 's/BESYN_[A-Z]* *//g; s/ *;/;/' | clean > "$work/src.h"
same "the C prototype" "$work/doc.h" "$work/src.h"

# besyn.inc: its statements.
sed -n '/besyn.inc declares/,/^ *Modern Fortran:/p' "$work/synopsis" | sed '1d;$d' | clean > "$work/doc.inc"
f=1 clean < "$src/fortran/besyn.inc" > "$work/src.inc"
same "besyn.inc's statements" "$work/doc.inc" "$work/src.inc"

# The module's interface block, but for its implicit none.
sed -n '/^ *interface$/,/^ *end interface$/p' "$work/synopsis" | clean > "$work/doc.f90"
sed -n '/^ *interface$/,/^ *end interface$/p' "$src/fortran/besyn_mod.f90" | f=1 clean |
  grep -vx 'implicit none' > "$work/src.f90" || :
same "besyn_mod's interface" "$work/doc.f90" "$work/src.f90"

# README.md's excerpt of it.
awk '/^<!-- not run: an excerpt of the module.s interface/ { on = 1; next }
     on && /^```$/ && started { exit } on && /^```/ { started = 1; next } on { print }' \
  "$src/README.md" | f=1 clean > "$work/readme.f90"
[ -s "$work/readme.f90" ] || { echo "FAIL: README.md shows no excerpt of the module's interface"; exit 1; }
while IFS= read -r line; do
  grep -Fqx -- "$line" "$work/src.f90" ||
    { echo "FAIL: README.md's interface shows a line the module does not have: $line"; status=1; }
done < "$work/readme.f90"
[ $status -ne 0 ] || echo "ok: README.md's excerpt of the interface"
exit $status
