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
# a comment in its disassembly.
format=$("$objdump" -f "$file" | sed -n 's/.*file format //p' | head -n 1)
case "$format" in
  elf64-x86-64) isa=x86_64 comment='#' ;;
  elf32-i386) isa=i386 comment='#' ;;
  elf32-trad*mips) isa=mips comment='#' ;;
  elf64-littleaarch64) isa=aarch64 comment='//' ;;
  elf32-littlearm) isa=arm comment='@|;' ;;
  elf64-powerpcle) isa=ppc64le comment='#' ;;
  elf64-littleriscv) isa=riscv64 comment='#' ;;
  elf64-s390) isa=s390x comment='#' ;;
  elf64-sparc | elf32-sparc) isa=sparc comment='!' ;;
  elf32-hppa-linux) isa=hppa comment=';' ;;
  elf32-m68k) isa=m68k comment='\|' ;;
  elf64-alpha) isa=alpha comment='#' ;;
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
          awk -v pltgot="$pltgot" -f "$rules/hppa_stubs.awk" ;;
    esac
  } > "$work/slots"
fi
: >> "$work/slots"

# besyn_ runs to the next symbol but local labels, which RISC-V's assembler
# keeps in the symbol table for linker relaxation.
"$objdump" -dr --no-show-raw-insn "$file" |
  awk '/^[0-9a-f]+ <besyn_>:/ { on = 1; next }
       on && /^$/ { gap = 1; next }
       on && gap && /^[0-9a-f]+ <\.L[^>]*>:$/ { gap = 0; next }
       on && gap { exit }
       on' > "$work/listing"
[ -s "$work/listing" ] || { echo "FAIL: no besyn_ in $file"; exit 1; }
echo "$format ($kind):"
cat "$work/listing"

# 32-bit ARM's float ABI: hard float is marked in a linked file's flags and
# in an object's attributes; soft float (armel) widens through libgcc.
float_abi=hard
if [ "$isa" = arm ] && ! "$readelf" -h -A "$file" 2>/dev/null |
     grep -Eq 'Flags:.*hard-float|Tag_ABI_VFP_args: VFP registers'; then
  float_abi=soft
fi

awk -v comment="$comment" -v slots="$work/slots" -f "$rules/normalize.awk" "$work/listing" |
  awk -v format="$format" -v float_abi="$float_abi" -f "$rules/common.awk" -f "$rules/$isa.awk"
