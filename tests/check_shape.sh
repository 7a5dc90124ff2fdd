#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The compiled entry point is a bare forwarder: the profiler hook is called
# before anything else, each argument is loaded exactly once, the argument
# is widened from single to double precision, nothing is stored but outgoing
# arguments and saved registers on the stack, and nothing runs after yn but
# restoring registers and returning. The rules for each target's code are in
# shape/<target>.awk, picked by the object's ELF format.
#
# usage: check_shape.sh OBJDUMP OBJECT
set -eu
objdump=$1 object=$2
rules=$(dirname "$0")/shape

format=$("$objdump" -f "$object" | sed -n 's/.*file format //p')
case "$format" in
  elf64-x86-64) target=x86_64 ;;
  elf32-i386) target=i386 ;;
  elf32-trad*mips) target=mips ;;
  *) echo "FAIL: no shape rules for $format"; exit 1 ;;
esac

listing=$("$objdump" -dr --no-show-raw-insn "$object" |
  awk '/^[0-9a-f]+ <besyn_>:/ { on = 1; next } on && /^$/ { exit } on')
[ -n "$listing" ] || { echo "FAIL: no besyn_ in $object"; exit 1; }
echo "$format:"
echo "$listing"

# One line per instruction, "mnemonic operands", blanks squeezed, with the
# symbol of a relocation on it appended as "@symbol".
echo "$listing" | awk '
  /^ *[0-9a-f]+:\t/ {
    if (insn != "") print insn
    sub(/^ *[0-9a-f]+:\t/, ""); sub(/ *#.*/, ""); gsub(/[ \t]+/, " ")
    sub(/ $/, ""); insn = $0; next
  }
  /^\t+[0-9a-f]+: R_/ { s = $NF; sub(/[-+]0x[0-9a-f]+$/, "", s); insn = insn " @" s }
  END { if (insn != "") print insn }' | awk -f "$rules/common.awk" -f "$rules/$target.awk"
