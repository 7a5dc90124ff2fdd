# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# AArch64, AAPCS64, PIC. n's address arrives in x0, x's in x1. The hook,
# _mcount, takes the caller's return address in x0 (xpaclri strips any
# pointer signature from it) and is plain C code free to clobber x0-x18, so
# the -pg sequence first keeps the two addresses in callee-saved registers
# (x19-x28), saved in the frame it sets up. Which register holds which
# address is followed through the moves. x is loaded as a single and
# widened by fcvt. yn is reached by a tail branch once the frame is
# released, or by a call after which the frame is released and ret returns.

# x5 and w5 are register 5; sp, xzr and the vector registers keep their names.
function reg(r) { return r ~ /^[xw]([0-9]|[12][0-9]|30)$/ ? substr(r, 2) + 0 : r }
function base(mem) { return match(mem, /^\[[a-z0-9]+/) ? reg(substr(mem, 2, RLENGTH - 1)) : "" }
function callee_saved(r) { r = reg(r); return r ~ /^[0-9]+$/ && r >= 19 && r <= 30 || r ~ /^d([89]|1[0-5])$/ }
function keeps(r) { r = reg(r); return r ~ /^[0-9]+$/ && r >= 19 && r <= 28 }
function branches(op) { return op ~ /^(b|bl|br|blr|ret|reta[ab]|cbn?z|tbn?z)$/ || op ~ /^b\./ }
function loads(op) { return op ~ /^ld/ }
function stores(op) { return op ~ /^st/ }
# A load or store of saved registers (or of the frame record) to the stack.
function saves(op, ops,    a, k, i) {
  k = operands(ops, a)
  if (!(op ~ /^(ldp|stp|ldr|str)$/) || base(a[k - (ops ~ /\],#/)]) != "sp") return 0
  for (i = 1; i < k - (ops ~ /\],#/); i++) if (!callee_saved(a[i])) return 0
  return 1
}
# The registers an instruction writes: a pair for ldp, none for stores,
# branches and compares, else the first operand.
function written(op, ops, w,    a, k) {
  split("", w); k = operands(ops, a)
  if (stores(op) || branches(op) || op ~ /^(f?cmp|cmn|tst|f?ccmp|prfm|nop|hint|bti)$/) return
  w[reg(a[1])] = 1
  if (op ~ /^ld.*p$/) w[reg(a[2])] = 1
}

BEGIN { role[0] = "n"; role[1] = "x" }

{
  n++; op = $1; ops = $2; k = operands(ops, arg)
  # The address a load or store goes through, and whose it is (n's, x's or
  # neither) before this instruction writes any register.
  mem = ""
  for (i = 1; i <= k; i++) if (arg[i] ~ /^\[/) { mem = arg[i]; break }
  through = mem != "" ? role[base(mem)] : ""
  # Moves carry the role of their source; any other write ends the role.
  moved = op == "mov" ? role[reg(arg[2])] : ""
  written(op, ops, w)
  for (r in w) { delete role[r]; if (moved != "") role[r] = moved }
}

!hook {
  if (op == "bl" && sym($0) ~ /^_?mcount$/) {
    hook = n
    for (r = 0; r <= 18; r++) delete role[r]
    next
  }
  if (!(op ~ /^(paciasp|pacibsp|xpaclri|nop)$/ || $0 == "bti c" ||
        $0 ~ /^stp x29,x30,\[sp,#-[0-9]+\]!$/ || $0 == "mov x29,sp" ||
        op == "sub" && ops ~ /^sp,sp,#/ || stores(op) && saves(op, ops) ||
        op == "mov" && keeps(arg[1]) && moved != "" || $0 == "mov x0,x30"))
    fail("runs \"" $0 "\" before the profiler hook")
  next
}

# After yn: reload saved registers, release the frame, return; after ret or
# a tail branch only padding.
called {
  if (returned || tail) {
    if (op != "nop") fail("runs \"" $0 "\" after yn")
  } else if (op ~ /^(ret|reta[ab])$/) returned = 1
  else if (!(loads(op) && saves(op, ops) || op == "add" && ops ~ /^sp,sp,#/ ||
             op ~ /^auti[ab]sp$/ || $0 == "mov sp,x29"))
    fail("runs \"" $0 "\" after yn")
  next
}

branches(op) {
  if (sym($0) == "yn" && op ~ /^(b|bl)$/) { called = n; tail = op == "b" }
  else fail("calls or branches after the hook: " $0)
  next
}
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

loads(op) && through == "n" {
  order_loads++
  if (op !~ /^ldu?r$/ || arg[1] !~ /^w/) fail("reads n other than as a word: " $0)
  next
}
loads(op) && through == "x" {
  arg_loads++
  if (op !~ /^ldu?r$/ || arg[1] !~ /^s/) fail("reads x other than as a single: " $0)
  next
}
loads(op) && !saves(op, ops) { fail("reads through an address other than n's or x's: " $0); next }
stores(op) { fail("stores to memory: " $0); next }
op == "fcvt" && arg[1] ~ /^d/ && arg[2] ~ /^s/ { widened++; next }
op ~ /^(fcvt|frint|[su]cvtf|fmov)/ && !(op == "fmov" && ops ~ /^[sd][0-9]+,[sd][0-9]+$/) {
  fail("narrows, truncates or converts: " $0); next
}
# Between the hook and yn: the loads, the widening, register moves and
# releasing the frame.
!(loads(op) || op ~ /^f?mov$/ && ops ~ /^[xwsd][0-9]+,[xwsd][0-9]+$/ ||
  op == "add" && ops ~ /^sp,sp,#/ || op ~ /^auti[ab]sp$/ || op == "nop" ||
  $0 == "mov sp,x29") {
  fail("runs \"" $0 "\" before yn")
}

END {
  check_counts()
  check_way_out()
  verdict("hook first, one load of each argument, one fcvt, nothing after yn but " (tail ? "the tail branch" : "restoring registers and returning"))
}
