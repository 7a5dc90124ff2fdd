#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn keeps no state: no object of an archive (the very object the shared
# library is linked from) has a writable or thread-local section with
# anything in it (.data, .bss, .tdata, .tbss, small data, whatever the
# name), and a shared library has no TLS segment. Read from the section
# table, so the same on every instruction set. -pg adds no count word but
# on SuperH (below): elsewhere glibc's hook takes none. The one writable
# section allowed is .opd, where 64-bit ELFv1 PowerPC keeps the function
# descriptor of besyn_ itself, which only the loader's relocations write.
# Nor does an object define a common symbol (C's tentative definitions
# under -fcommon): one has no section until the link allocates it in .bss,
# so it shows only in the symbol table, as COM (SCOM, LARGE_COM).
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
  # SuperH: -pg emits a count word, 4 zero bytes in .data, that nothing
  # refers to (gcc's hook sequence passes only the return address). That
  # word alone is allowed: .data of exactly 4 bytes, zero at load (no
  # relocation applies in it), and no relocation names it.
  word=
  if "$readelf" -hW "$lib" | grep -q 'Machine:.*SuperH'; then
    word=.data
    zero=$("$readelf" -x .data "$lib" 2>/dev/null |
      awk '$1 ~ /^0x/ { for (i = 2; i < NF; i++) if ($i ~ /^[0-9a-f]+$/ && $i !~ /^0+$/) nz = 1 } END { print !nz }')
    ndx=$("$readelf" -SW "$lib" | sed -n 's/^ *\[ *\([0-9]*\)\] \.data .*/\1/p' | head -n 1)
    names=$("$readelf" -sW "$lib" | awk -v ndx="$ndx" '$7 == ndx && NF >= 8 { printf "%s ", $8 }')
    refs=$("$readelf" -rW "$lib" | awk -v names=" .data $names" '
      /^Relocation section / { into = $3 }
      $1 ~ /^[0-9a-f]+$/ && NF >= 5 {
        if (into ~ /data/) print "a relocation in " into
        else if (index(names, " " $5 " ")) print "a relocation names " $5
      }' | sort -u | tr '\n' ' ')
    if [ "$zero" != 1 ] || [ -n "$refs" ]; then
      word=
      echo "$lib: the .data word is not the profiler's count word: ${refs:-it is not zero}"
    fi
  fi
  # Section lines: [Nr] Name Type Address Off Size ES Flg Lk Inf Al, with
  # Flg left out when a section has no flags.
  found=$("$readelf" -SW "$lib" | awk -v word="$word" '
    /^File: / { member = $2 }
    /^ *\[ *[0-9]+\]/ {
      sub(/^ *\[ *[0-9]+\] */, "")
      if ($1 == word && $5 ~ /^0*4$/) next
      if ($7 !~ /^[0-9]+$/ && $7 ~ /[WT]/ && $5 !~ /^0+$/ && $1 != ".opd")
        printf "%s%s (%s, 0x%s bytes); ", (member ? member ": " : ""), $1, $7, $5
    }')
  # Symbol lines: Num: Value Size Type Bind Vis Ndx Name.
  found=$found$("$readelf" -sW "$lib" | awk '
    /^File: / { member = $2 }
    $1 ~ /^[0-9]+:$/ && $7 ~ /COM$/ {
      printf "%scommon symbol %s (%s bytes); ", (member ? member ": " : ""), $8, $3
    }')
  if [ -n "$found" ]; then
    echo "FAIL: $lib holds writable data: $found"
    status=1
  else
    echo "$lib: no writable or thread-local data"
  fi
done
exit $status
