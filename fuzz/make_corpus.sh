#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Writes the seed corpus: one 8-byte file per line of SEEDS, the order and
# then the argument bits, each little-endian, as besyn_fuzz reads them.
#
# usage: make_corpus.sh SEEDS DIR
set -eu
seeds=$1 dir=$2
mkdir -p "$dir"
i=0
grep -v '^#' "$seeds" | while read -r order xbits _; do
  [ -n "$order" ] || continue
  i=$((i + 1))
  # %b's octal escapes (\0ddd) are POSIX; printf's %x of a negative order
  # is not, so the order goes through two's complement by hand.
  o=$order
  [ "$o" -lt 0 ] && o=$((o + 4294967296))
  x=$((0x$xbits))
  bytes=
  for v in $o $x; do
    for shift in 0 8 16 24; do
      bytes="$bytes\\0$(printf '%03o' $(((v >> shift) & 255)))"
    done
  done
  printf '%b' "$bytes" > "$dir/seed-$(printf '%02d' $i)"
done
