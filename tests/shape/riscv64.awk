# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit RISC-V, LP64D ABI, PIC. n's address arrives in a0, x's in a1. The
# hook, _mcount, takes the caller's return address in a0 and may clobber
# every caller-saved register, so the -pg sequence first saves ra and keeps
# the two addresses in callee-saved registers (s0-s11), saved in the frame;
# which register holds which is followed through the moves. Calls in an
# object are auipc (which carries the symbol) and jalr; the linker may relax
# them to jal and j. x is loaded as a single by flw and widened by
# fcvt.d.s. yn is reached by a tail jump once the frame is released, or by
# a call after which the frame is released and ret returns.

function base(mem) { return match(mem, /\([a-z0-9]+\)$/) ? substr(mem, RSTART + 1, RLENGTH - 2) : "" }
function kept(r) { return r ~ /^s([0-9]|1[01])$/ || r == "fp" }
function callee_saved(r) { return kept(r) || r == "ra" || r ~ /^fs([0-9]|1[01])$/ }
function loads(op) { return op ~ /^(l[bhwd]u?|fl[wd]|c\.l[wd]|c\.fl[wd])(sp)?$/ }
function stores(op) { return op ~ /^(s[bhwd]|fs[wd]|c\.s[wd]|c\.fs[wd])(sp)?$/ }
function jumps(op) { return op ~ /^(j|jal|jr|jalr|ret|tail|call|b[a-z]*|c\.(j|jal|jr|jalr|beqz|bnez))$/ }
# Saving or reloading ra or a callee-saved register in the frame.
function saves(op, a) { return (loads(op) || stores(op)) && callee_saved(a[1]) && base(a[2]) == "sp" }
# The symbol a jump reaches: its own, or the one the auipc before it gave
# the register it jumps through.
function target(op, a) {
  if (sym($0) != "") return sym($0)
  return op ~ /^(jr|jalr)$/ ? via[a[1] == "ra" && op == "jalr" && a[2] != "" ? a[2] : a[1]] : ""
}

BEGIN { role["a0"] = "n"; role["a1"] = "x" }

{
  n++; op = $1; ops = $2; k = operands(ops, arg)
  through = loads(op) || stores(op) ? role[base(arg[k])] : ""
  moved = op == "mv" ? role[arg[2]] : ""
  if (!(stores(op) || jumps(op) || op == "nop")) {
    delete role[arg[1]]
    if (moved != "") role[arg[1]] = moved
  }
  # The first half of a call of the hook or of yn; any other auipc is
  # checked below like any other instruction.
  if (op == "auipc") {
    via[arg[1]] = sym($0)
    if (sym($0) ~ /^(_?mcount|yn)$/) next
  }
}

!hook {
  if (op ~ /^(jal|jalr|call)$/ && target(op, arg) ~ /^_?mcount$/) {
    hook = n
    for (r in role) if (!kept(r)) delete role[r]
    next
  }
  if (!(op ~ /^addi?$/ && ops ~ /^sp,sp,-[0-9]+$/ || stores(op) && saves(op, arg) ||
        op ~ /^addi?$/ && ops ~ /^(s0|fp),sp,[0-9]+$/ ||
        op == "mv" && kept(arg[1]) && moved != "" || $0 == "mv a0,ra" || op == "nop"))
    fail("runs \"" $0 "\" before the profiler hook")
  next
}

# After yn: reload saved registers, release the frame, ret; after ret or
# the tail jump only padding.
called {
  if (returned || tail) {
    if (op != "nop") fail("runs \"" $0 "\" after yn")
  } else if ($0 == "ret" || $0 == "jr ra") returned = 1
  else if (!(loads(op) && saves(op, arg) || op ~ /^addi?$/ && ops ~ /^sp,sp,[0-9]+$/))
    fail("runs \"" $0 "\" after yn")
  next
}

jumps(op) {
  if (target(op, arg) == "yn" && op ~ /^(j|jr|tail|jal|jalr|call)$/) {
    called = n; tail = op ~ /^(j|jr|tail)$/
  } else fail("calls or branches after the hook: " $0)
  next
}
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

loads(op) && through == "n" {
  order_loads++
  if (op != "lw") fail("reads n other than as a word: " $0)
  next
}
loads(op) && through == "x" {
  arg_loads++
  if (op != "flw") fail("reads x other than as a single: " $0)
  next
}
loads(op) && !saves(op, arg) { fail("reads through an address other than n's or x's: " $0); next }
stores(op) { fail("stores to memory: " $0); next }
op == "fcvt.d.s" { widened++; next }
op ~ /^(fcvt|fround|fmv\.[xw]|fmv\.[dw]\.x)/ { fail("narrows, truncates or converts: " $0); next }
# Between the hook and yn: the loads, the widening, register moves,
# reloading saved registers and releasing the frame.
!(op ~ /^(mv|fmv\.[sd])$/ || loads(op) && saves(op, arg) || op ~ /^addi?$/ && ops ~ /^sp,sp,[0-9]+$/ || op == "nop") {
  fail("runs \"" $0 "\" before yn")
}

END {
  check_counts()
  check_way_out()
  verdict("hook first, one load of each argument, one fcvt.d.s, nothing after yn but " (tail ? "the tail jump" : "restoring registers and returning"))
}
