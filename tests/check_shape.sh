#!/bin/sh
# The compiled entry point is a bare forwarder: the profiler hook is called
# before anything else, each argument is loaded exactly once, and the only
# way out is a tail jump to yn, so nothing runs after yn.
#
# usage: check_shape.sh OBJDUMP OBJECT
set -eu
objdump=$1 object=$2

listing=$("$objdump" -dr --no-show-raw-insn "$object" |
  awk '/^[0-9a-f]+ <besyn_>:/ { on = 1; next } on && /^$/ { exit } on')
[ -n "$listing" ] || { echo "FAIL: no besyn_ in $object"; exit 1; }
echo "$listing"

# One line per instruction, "mnemonic operands", with the symbol of a
# relocation on it appended as "@symbol".
echo "$listing" | awk '
  /^ *[0-9a-f]+:\t/ {
    if (insn != "") print insn
    sub(/^ *[0-9a-f]+:\t/, ""); sub(/ *#.*/, ""); insn = $0; next
  }
  /R_X86_64_/ { s = $NF; sub(/[-+]0x[0-9a-f]+$/, "", s); insn = insn " @" s }
  END { if (insn != "") print insn }' | awk '
  function fail(msg) { print "FAIL: " msg; bad = 1 }
  { n++; line[n] = $0; op = $1 }
  hook == 0 && /@_?mcount/ && op == "call" { hook = n; next }
  hook == 0 && op != "endbr64" && $0 !~ /^push +%rbp$/ && $0 !~ /^mov +%rsp,%rbp$/ {
    fail("runs \"" $0 "\" before the profiler hook")
  }
  hook > 0 {
    if (op == "call") fail("calls something after the hook: " $0)
    if (index($0, "(%rdi)")) order_loads++
    if (index($0, "(%rsi)")) arg_loads++
    if ($0 ~ /^(mov|movss|movl|movq)[a-z]* +[^,]*,.*\(/) fail("stores to memory: " $0)
  }
  END {
    if (hook == 0) fail("never calls the profiler hook")
    if (order_loads != 1) fail("reads the order " order_loads + 0 " times")
    if (arg_loads != 1) fail("reads the argument " arg_loads + 0 " times")
    if (line[n] !~ /^jmp .*@yn$/) fail("last instruction is \"" line[n] "\", not a tail jump to yn")
    if (bad) exit 1
    print "shape: hook first, one load of each argument, tail jump to yn"
  }'
