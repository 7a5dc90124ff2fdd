# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit POWER, SVR4 ABI, PIC with the secure PLT. n's address arrives in
# r3, x's in r4. The -pg sequence comes first: the return address saved in
# the caller's frame (mflr r0, stw r0,4(r1)), then bl _mcount, which keeps
# r3-r10 and the return address. Then a frame (stwu), the return address
# and r30 saved in it, and r30 pointed at the GOT (bcl 20,31 to the next
# instruction, mflr r30, addis/addi), which the call stub of yn needs;
# which register holds which address is followed through the moves. x is
# loaded by lfs, which converts the single exactly to the double format of
# a floating-point register: that load is the widening. After yn only the
# saved registers and the return address are reloaded, the frame released,
# and blr returns.

function base(mem) { return match(mem, /\(r[0-9]+\)$/) ? substr(mem, RSTART + 1, RLENGTH - 2) : "" }
function num(r) { return substr(r, 2) + 0 }
function nonvolatile(r) { return r ~ /^[rf][0-9]+$/ && num(r) >= 14 && num(r) <= 31 }
function loads(op) { return op ~ /^(l[bhw]|lf[sd]|lmw)/ }
function stores(op) { return op ~ /^(st|dcb)/ }
# Saving or reloading the return address (through r0) or a callee-saved
# register in the caller's or own frame.
function saves(op, a) {
  return (op ~ /^(stw|lwz)$/ && (a[1] == "r0" || nonvolatile(a[1])) ||
          op ~ /^(stfd|lfd)$/ && nonvolatile(a[1])) && base(a[2]) == "r1"
}
function written(op, a, w) {
  split("", w)
  if (stores(op) || op ~ /^(b|cmp|fcmp|mt|tw|nop)/) return
  w[a[1]] = 1
}
# Setting up the GOT pointer in callee-saved r30 (the REL16 relocations of
# an object name .got2 or _GLOBAL_OFFSET_TABLE_).
function got_setup(op, ops) {
  return op == "bcl" && ops ~ /^20,(31|4\*cr7\+so),/ ||
         op == "mflr" && ops == "r30" || op ~ /^addis?$/ && ops ~ /^r30,r30,/
}

BEGIN { role["r3"] = "n"; role["r4"] = "x" }

{
  n++; op = $1; ops = $2; k = operands(ops, arg)
  through = loads(op) || stores(op) ? role[base(arg[k])] : ""
  moved = op == "mr" ? role[arg[2]] : ""
  written(op, arg, w)
  for (r in w) { delete role[r]; if (moved != "") role[r] = moved }
}

!hook {
  if (op == "bl" && sym($0) ~ /^_?mcount$/) {
    hook = n
    # _mcount keeps the argument registers r3-r10; r0, r11 and r12 it may not.
    delete role["r0"]; delete role["r11"]; delete role["r12"]
    next
  }
  if (!($0 == "mflr r0" || $0 == "stw r0,4(r1)" || op == "stwu" && ops ~ /^r1,-[0-9]+\(r1\)$/ ||
        stores(op) && saves(op, arg) || op == "mr" && nonvolatile(arg[1]) && moved != "" ||
        op == "nop"))
    fail("runs \"" $0 "\" before the profiler hook")
  next
}

# After yn: reload the return address and saved registers, release the
# frame, blr; after it only padding.
called {
  if (returned || tail) {
    if (op != "nop") fail("runs \"" $0 "\" after yn")
  } else if ($0 == "blr") returned = 1
  else if (!(loads(op) && saves(op, arg) || $0 == "mtlr r0" ||
             op == "addi" && ops ~ /^r1,r1,[0-9]+$/))
    fail("runs \"" $0 "\" after yn")
  next
}

got_setup(op, ops) { next }
op == "stwu" && ops ~ /^r1,-[0-9]+\(r1\)$/ { next }
op ~ /^b/ {
  if (sym($0) == "yn" && op ~ /^(b|bl)$/) { called = n; tail = op == "b" }
  else fail("calls or branches after the hook: " $0)
  next
}
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

loads(op) && through == "n" {
  order_loads++
  if (op != "lwz") fail("reads n other than as a word: " $0)
  next
}
loads(op) && through == "x" {
  arg_loads++
  if (op == "lfs") widened++
  else fail("reads x other than by lfs: " $0)
  next
}
loads(op) && !saves(op, arg) { fail("reads through an address other than n's or x's: " $0); next }
stores(op) && !saves(op, arg) { fail("stores to memory: " $0); next }
op ~ /^(frsp|fcti|fcfi|fri)/ { fail("narrows, truncates or converts: " $0); next }
# Between the hook and yn: the loads, saving the return address and r30 in
# the new frame, register moves, releasing the frame.
!(loads(op) || stores(op) || op ~ /^(mr|fmr)$/ || $0 == "mflr r0" || $0 == "mtlr r0" ||
  op == "addi" && ops ~ /^r1,r1,[0-9]+$/ || op == "nop") {
  fail("runs \"" $0 "\" before yn")
}

END {
  check_counts()
  check_way_out()
  verdict("the hook first, one load of each argument, lfs the one widening, nothing after yn but restoring registers and returning")
}
