#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn keeps no state: no object of an archive (the very object the shared
# library is linked from) has a writable or thread-local section with
# anything in it (.data, .bss, .tdata, .tbss, small data, whatever the
# name), and a shared library has no TLS segment. Read from the section
# table, so the same on every instruction set. -pg adds no count word: on
# glibc's targets the hook takes none. The one writable section allowed is
# .opd, where 64-bit ELFv1 PowerPC keeps the function descriptor of besyn_
# itself, which only the loader's relocations write.
#
# usage: check_no_state.sh READELF LIBRARY...
set -eu
readelf=$1
shift
status=0
for lib; do
  if "$readelf" -hW "$lib" | grep -q 'Type: *DYN'; then
    if "$readelf" -lW "$lib" | grep -q '^ *TLS '; then
      echo "FAIL: $lib has a TLS segment"
      status=1
    else
      echo "$lib: no TLS segment"
    fi
    continue
  fi
  # Section lines: [Nr] Name Type Address Off Size ES Flg Lk Inf Al, with
  # Flg left out when a section has no flags.
  found=$("$readelf" -SW "$lib" | awk '
    /^File: / { member = $2 }
    /^ *\[ *[0-9]+\]/ {
      sub(/^ *\[ *[0-9]+\] */, "")
      if ($7 !~ /^[0-9]+$/ && $7 ~ /[WT]/ && $5 !~ /^0+$/ && $1 != ".opd")
        printf "%s%s (%s, 0x%s bytes); ", (member ? member ": " : ""), $1, $7, $5
    }')
  if [ -n "$found" ]; then
    echo "FAIL: $lib holds writable data: $found"
    status=1
  else
    echo "$lib: no writable or thread-local data"
  fi
done
exit $status
