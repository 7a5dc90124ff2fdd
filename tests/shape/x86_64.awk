# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# x86-64, System V ABI. n's address arrives in %rdi, x's in %rsi. Before
# the hook: the frame, pushes of registers, and copies of registers (clang
# keeps the two addresses in callee-saved registers across the hook, which
# like every argument register survives glibc's mcount); nothing touches
# memory but the pushes. With -mfentry the hook, __fentry__, comes first
# and the frame after it. After the hook, register contents are followed: one
# 32-bit load of n into %edi, one single-precision load of x, widened by
# (v)cvtss2sd into %xmm0, registers restored, and the way out is a tail jump
# to yn (directly, through the PLT or, with -fno-plt, through the GOT), so
# nothing at all runs after it.

# A general register by its 64-bit name without the size: %edi, %rdi -> di;
# %r14d, %r14 -> r14. "" for anything else.
function gpr(r) {
  if (r ~ /^%r[0-9]+[dwb]?$/) { r = substr(r, 2); sub(/[dwb]$/, "", r); return r }
  if (r ~ /^%[re]?(ax|bx|cx|dx|si|di|bp|sp)$/) return substr(r, length(r) - 1)
  return ""
}
function xmm(r) { return r ~ /^%[xy]mm[0-9]+$/ ? substr(r, 5) : "" }
function base(m) { return match(m, /\(%[a-z0-9]+/) ? gpr(substr(m, RSTART + 1, RLENGTH - 1)) : "" }
function is_mem(m) { return m ~ /\(/ }
# What a register holds: "nptr", "xptr" (the addresses), "n" (the order),
# "xs" (x, single), "xd" (x widened), or "".
function held(r) { return gpr(r) != "" ? reg[gpr(r)] : xmm(r) != "" ? vec[xmm(r)] : "" }
function hold(r, what) { if (gpr(r) != "") reg[gpr(r)] = what; else if (xmm(r) != "") vec[xmm(r)] = what }

BEGIN { reg["di"] = "nptr"; reg["si"] = "xptr" }

{ op = $1; ops = $2; sub(/ @[^ ]+$/, "", ops); k = operands(ops, o); dst = o[k] }
# llvm-objdump spells the size suffix of a call or jump without registers.
op ~ /^(call|jmp)q$/ { op = substr(op, 1, length(op) - 1) }

!hook {
  if (op == "call" && is_hook(sym($0))) { hook = 1; next }
  if (op == "endbr64" || op == "push" && k == 1 && gpr(dst) != "" ||
      op == "sub" && k == 2 && o[1] ~ /^\$/ && dst == "%rsp")
    next
  if (op == "mov" && k == 2 && gpr(o[1]) != "" && gpr(dst) != "") { hold(dst, held(o[1])); next }
  fail("runs \"" $0 "\" before the profiler hook")
  next
}

done {
  if (op !~ /^(nop|xchg|data16|cs|int3)/) fail("runs \"" $0 "\" after the tail jump to yn")
  next
}

op == "jmp" && sym($0) == "yn" {
  done = 1
  if (reg["di"] != "n") fail("jumps to yn without n in %edi")
  if (vec["0"] != "xd") fail("jumps to yn without the widened x in %xmm0")
  next
}
op == "call" && sym($0) == "yn" { fail("calls yn instead of jumping to it, so code runs after it"); next }
op ~ /^(call|j|loop)/ { fail("calls or branches after the hook: " $0); next }
sym($0) != "" { fail("refers to " sym($0) ": " $0); next }

# Memory: only reads through the two addresses; writes only by nothing.
{
  for (i = 1; i <= k; i++) {
    if (!is_mem(o[i])) continue
    if (i == k && k > 1 && op !~ /^(cmp|test|u?comis)/) fail("stores to memory: " $0)
    else if (reg[base(o[i])] == "nptr") {
      order_loads++
      if (op !~ /^movl?$/ || k != 2 || dst !~ /^%e/) fail("reads n other than as a 32-bit integer: " $0)
    } else if (reg[base(o[i])] == "xptr") {
      arg_loads++
      if (op !~ /^v?(movss|movd|cvtss2sd)$/) fail("reads x other than as a single: " $0)
    } else if (base(o[i]) !~ /^(sp|bp)$/) fail("reads through an address other than n's or x's: " $0)
  }
}

# Between the hook and yn: the loads, the widening, zeroing a register, copies
# between registers, and restoring saved ones; nothing else.
op ~ /^movl?$/ && k == 2 {
  hold(dst, is_mem(o[1]) ? (reg[base(o[1])] == "nptr" ? "n" : "") : held(o[1]))
  next
}
op ~ /^v?(movss|movd)$/ && is_mem(o[1]) && reg[base(o[1])] == "xptr" { hold(dst, "xs"); next }
op ~ /^v?cvtss2sd$/ {
  if (is_mem(o[1]) ? reg[base(o[1])] == "xptr" : held(o[1]) == "xs") { widened++; hold(dst, "xd") }
  else fail("widens something other than x: " $0)
  next
}
op ~ /^v?(pxor|xorps|xorpd)$/ && (k == 2 && o[1] == o[2] || k == 3 && o[1] == o[2] && o[2] == o[3]) {
  hold(dst, ""); next
}
# The frame, where the hook came before it (__fentry__).
op == "push" && k == 1 && gpr(dst) != "" || op == "sub" && k == 2 && o[1] ~ /^\$/ && dst == "%rsp" { next }
op == "pop" && k == 1 && gpr(dst) != "" { hold(dst, ""); next }
op == "leave" || op == "add" && k == 2 && o[1] ~ /^\$/ && dst == "%rsp" { next }
{ fail("runs \"" $0 "\" before yn") }

END {
  check_counts()
  if (!done) fail("does not end in a tail jump to yn")
  verdict("hook first, one load of each argument, one widening, tail jump to yn")
}
