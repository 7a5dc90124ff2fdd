#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The compiled entry point is a bare forwarder: the profiler hook is called
# before anything else, each argument is loaded exactly once, the argument
# is widened from single to double precision, nothing is stored but outgoing
# arguments and saved registers on the stack, and nothing runs after yn but
# restoring registers and returning.
#
# FILE is what ships: the archive (or an object), or the shared library,
# as built or as installed. The rules for each instruction set are in
# shape/<isa>.awk, picked by the file's ELF format; they read one
# instruction a line, "mnemonic operands [@symbol]" (see shape/normalize.awk).
#
# usage: check_shape.sh OBJDUMP READELF FILE
set -eu
objdump=$1 readelf=$2 file=$3
rules=$(dirname "$0")/shape

# One row a target: the ELF format objdump names, the rules, and what starts
# a comment in its disassembly; and, where besyn_ names a function
# descriptor rather than code, the symbol objdump gives the code.
entry=besyn_
format=$("$objdump" -f "$file" | sed -n 's/.*file format //p' | head -n 1)
case "$format" in
  elf64-x86-64) isa=x86_64 comment='#' ;;
  elf32-i386) isa=i386 comment='#' ;;
  elf32-trad*mips | elf64-trad*mips) isa=mips comment='#' ;;
  elf64-littleaarch64) isa=aarch64 comment='//' ;;
  elf32-littlearm) isa=arm comment='@|;' ;;
  elf64-powerpcle) isa=ppc64 comment='#' ;;
  elf64-powerpc) isa=ppc64 comment='#' entry=.besyn_ ;;
  elf32-powerpc) isa=ppc comment='#' ;;
  elf64-littleriscv) isa=riscv64 comment='#' ;;
  elf64-s390) isa=s390x comment='#' ;;
  elf64-sparc | elf32-sparc) isa=sparc comment='!' ;;
  elf32-hppa-linux) isa=hppa comment=';' ;;
  elf32-m68k) isa=m68k comment='\|' ;;
  elf64-alpha) isa=alpha comment='#' ;;
  elf64-loongarch) isa=loongarch64 comment='#' ;;
  elf32-sh-linux | elf32-shbig-linux) isa=sh4 comment='!' ;;
  *) echo "FAIL: no shape rules for $format"; exit 1 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A shared library's code has no relocations left; its calls reach other
# symbols through the PLT (which objdump names) or through GOT slots, which
# the dynamic relocations (and, on MIPS, the GOT listing) name.
kind=object
if "$readelf" -h "$file" 2>/dev/null | grep -q 'DYN (Shared object file)'; then
  kind=shared
  { "$objdump" -R "$file" |
      awk '$1 ~ /^[0-9a-f]+$/ && $2 ~ /^[A-Z][A-Z0-9_]*$/ { s = $3; sub(/@.*/, "", s); print "slot", $1, s }'
    "$readelf" -A "$file" 2>/dev/null |
      awk '$2 ~ /^-?[0-9]+\(gp\)$/ && NF >= 7 { print "gp", $2, $NF }'
    # PLT entries that the disassembler leaves unnamed (llvm-objdump on a
    # library linked by GNU ld): each 16-byte entry jumps through its slot.
    "$objdump" -d --no-show-raw-insn -j .plt -j .plt.sec "$file" 2>/dev/null |
      awk '/^ *[0-9a-f]+:.*jmp.*\*.*# *(0x)?[0-9a-f]+/ {
             a = $1; sub(/:$/, "", a); g = $0; sub(/.*# *(0x)?/, "", g); sub(/ .*/, "", g)
             print "plt", a, g }'
    # hppa's import stubs, which objdump names after whatever symbol
    # precedes them: addil L%hi,r19,r1; ldo lo(r1),r22; ldw 0(r22),r21;
    # bv r0(r21). r19 holds the linkage table's address (PLTGOT), so the
    # stub jumps through the slot at PLTGOT + hi + lo.
    case "$format" in
      elf32-hppa*)
        pltgot=$("$readelf" -d "$file" | awk '/\(PLTGOT\)/ { print $NF }')
        "$objdump" -d --no-show-raw-insn -j .text "$file" |
          awk -v pltgot="$pltgot" -f "$rules/hex.awk" -f "$rules/hppa_stubs.awk" ;;
    esac
    # i686's PIC thunk, which a stripped library leaves unnamed: the code
    # that loads its return address into %ebx and returns.
    if [ $isa = i386 ]; then
      "$objdump" -d --no-show-raw-insn -j .text "$file" |
        awk '/^ *[0-9a-f]+:/ { a = $1; sub(/:$/, "", a); $1 = ""; sub(/^ +/, "")
               if (prev == "mov (%esp),%ebx" && $0 == "ret") print "thunk", at
               prev = $0; gsub(/ +/, "", prev); sub(/^mov/, "mov ", prev); at = a }'
    fi
    # 64-bit POWER's PLT call stubs, which a stripped library leaves
    # unnamed: found through the TOC base (.got + 0x8000).
    case $format in elf64-powerpc | elf64-powerpcle)
      got=$("$readelf" -SW "$file" | awk '{ sub(/^ *\[ *[0-9]+\] */, "") } $1 == ".got" { print $3; exit }')
      [ -z "$got" ] || "$objdump" -d --no-show-raw-insn -j .text "$file" |
        awk -v got="$got" -f "$rules/hex.awk" -f "$rules/ppc64_stubs.awk"
      ;;
    esac
    # 32-bit POWER's PLT call stubs, which a stripped library leaves
    # unnamed: "lwz r11,OFF(r30)", "mtctr r11", "bctr" jumps through the
    # slot at OFF from the GOT pointer that the caller keeps in r30, so the
    # slot is found in the caller's code (normalize.awk).
    if [ "$format" = elf32-powerpc ]; then
      "$objdump" -d --no-show-raw-insn -j .text "$file" |
        awk '/^ *[0-9a-f]+:/ {
               a = $1; sub(/:$/, "", a)
               if ($2 == "lwz" && $3 ~ /^r11,-?[0-9]+\(r30\)$/) {
                 at = a; off = substr($3, 5); sub(/\(.*/, "", off); n = 1; next
               }
               if (n == 1 && $2 == "mtctr" && $3 == "r11") { n = 2; next }
               if (n == 2 && $2 == "bctr") print "got2", at, off
               n = 0
             }'
    fi
    # SuperH's PLT entries, which a stripped library leaves unnamed.
    if [ $isa = sh4 ]; then
      pltgot=$("$readelf" -d "$file" | awk '/\(PLTGOT\)/ { print $NF }')
      "$objdump" -d --no-show-raw-insn -j .plt "$file" |
        awk -v pltgot="$pltgot" -f "$rules/hex.awk" -f "$rules/sh4_stubs.awk"
    fi
  } > "$work/slots"
fi
# SuperH loads constants from literal pools; in an object the relocation on
# a pool word names its symbol.
if [ $isa = sh4 ] && [ $kind = object ]; then
  "$objdump" -r -j .text "$file" |
    awk '$1 ~ /^[0-9a-f]+$/ && $2 ~ /^R_SH_/ { s = $3; sub(/[-+]0x[0-9a-f]+$/, "", s); print "lit", $1, s }' > "$work/slots"
fi
: >> "$work/slots"

# In a shared library besyn_ is found through the dynamic symbol table,
# which is what stripping leaves: its address and size bound the listing,
# and objdump names it from that table (<besyn_@@Base>). Where besyn_ is a
# function descriptor (ELFv1), the code is found by the symbol objdump
# names it by (.besyn_), which it makes from the descriptor even in a
# stripped file. In an object the code runs to the next
# symbol but local labels, which RISC-V's assembler (.L*) and LoongArch's
# (L0^A) keep in the symbol table for linker relaxation.
range=
if [ $kind = shared ] && [ "$entry" = besyn_ ]; then
  # shellcheck disable=SC2046 # the address and the size, or nothing
  set -- $("$readelf" -W --dyn-syms "$file" |
    awk '$4 == "FUNC" && $(NF - 1) != "UND" && $NF == "besyn_" { print $2, $3; exit }')
  if [ $# -eq 2 ]; then
    start=$((0x$1))
    [ $isa = arm ] && start=$((start - start % 2))   # the Thumb bit is no part of the address
    range="--start-address=$start --stop-address=$((start + $2))"
  fi
  [ -n "$range" ] || { echo "FAIL: besyn_ is not a defined function in $file's dynamic symbols"; exit 1; }
fi
# shellcheck disable=SC2086 # $range is two options or none
"$objdump" -dr --no-show-raw-insn $range "$file" |
  awk -v entry="<$entry>:" '
       $1 ~ /^[0-9a-f]+$/ { name = $2; sub(/@@[A-Za-z0-9_.]+>:$/, ">:", name) }
       $1 ~ /^[0-9a-f]+$/ && name == entry { on = 1; next }
       on && /^$/ { gap = 1; next }
       on && gap && /^[0-9a-f]+ <(\.L|L0\^A)[^>]*>:$/ { gap = 0; next }
       on && gap { exit }
       on' > "$work/listing"
[ -s "$work/listing" ] || { echo "FAIL: no $entry in $file"; exit 1; }

# 32-bit POWER: the library's own copy of the profiler hook. glibc's
# _mcount comes from libc_nonshared.a, which the library links in and keeps
# hidden, and it calls __mcount_internal in libc through a stub. Stripping
# leaves the copy unnamed: a call is the hook's when the code it goes to
# calls __mcount_internal before it first returns or branches away.
if [ $kind = shared ] && [ "$format" = elf32-powerpc ]; then
  awk '$2 == "bl" { print $3 }' "$work/listing" | sort -u | while read -r target; do
    if "$objdump" -d --no-show-raw-insn --start-address="0x$target" \
         --stop-address=$((0x$target + 512)) "$file" |
       awk -v comment='#' -v slots="$work/slots" -f "$rules/hex.awk" -f "$rules/normalize.awk" |
       awk '{ print } $1 ~ /^(b|ba|blr|bctr)$/ { exit }' |
       grep -q '^bl [0-9a-f]* @__mcount_internal$'; then
      echo "code $target _mcount" >> "$work/slots"
    fi
  done
fi

# ELFv1: besyn_ itself is the descriptor, in .opd, in every symbol table
# that names it (the archive's, the shared library's dynamic one).
if [ "$entry" != besyn_ ]; then
  tables=-t
  [ "$kind" = shared ] && tables=-T
  sections=$("$objdump" "$tables" "$file" |
    awk '$NF == "besyn_" { for (i = 2; i < NF; i++) if ($i ~ /^[.*]/) { print $i; break } }' |
    sort -u | tr '\n' ' ')
  [ "$sections" = ".opd " ] || { echo "FAIL: besyn_ is in '$sections', not only in .opd"; exit 1; }
fi
echo "$format ($kind):"
cat "$work/listing"

# 32-bit ARM's float ABI: hard float is marked in a linked file's flags and
# in an object's attributes; soft float (armel) widens through libgcc.
float_abi=hard
if [ "$isa" = arm ] && ! "$readelf" -h -A "$file" 2>/dev/null |
     grep -Eq 'Flags:.*hard-float|Tag_ABI_VFP_args: VFP registers'; then
  float_abi=soft
fi

awk -v comment="$comment" -v slots="$work/slots" -v isa=$isa -f "$rules/hex.awk" -f "$rules/normalize.awk" "$work/listing" |
  awk -v format="$format" -v float_abi="$float_abi" -f "$rules/common.awk" -f "$rules/$isa.awk"
