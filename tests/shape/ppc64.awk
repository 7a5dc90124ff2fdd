# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit POWER, PIC: ELFv2 (little-endian, elf64-powerpcle) and ELFv1
# (big-endian, elf64-powerpc). n's address arrives in r3, x's in r4. Under
# ELFv2 the global entry point first sets up the TOC pointer r2 from r12
# (addis/addi against .TOC.); under ELFv1 the caller loads r2 from besyn_'s
# function descriptor, and the code (objdump's .besyn_) begins with the -pg
# sequence. That sequence saves the return address (mflr r0, std
# r0,16(r1)), makes a frame and calls _mcount, which may clobber r0 and
# r3-r12, so the addresses are first kept in callee-saved registers
# (r14-r31); which register holds which is followed through the moves.
# After each call the TOC pointer is reloaded from its slot in the frame,
# 24(r1) under ELFv2 and 40(r1) under ELFv1 (a nop the linker rewrites, in
# an object). x is loaded by lfs, which converts the single exactly to the
# double format of a floating-point register: that load is the widening.
# After yn only the frame is released, the saved registers and the return
# address reloaded, and blr returns; after it come only the traceback
# table's words. Under ELFv1 the table's words after its first (zero) word
# may decode as instructions: nothing branches there, so they are data.

function base(mem) { return match(mem, /\(r[0-9]+\)$/) ? substr(mem, RSTART + 1, RLENGTH - 2) : "" }
function num(r) { return substr(r, 2) + 0 }
function nonvolatile(r) { return r ~ /^[rf][0-9]+$/ && num(r) >= 14 && num(r) <= 31 }
function loads(op) { return op ~ /^(l[bhwd]|lf[sd]|lx)/ }
function stores(op) { return op ~ /^st/ }
# Saving or reloading the return address (through r0) or a callee-saved
# register in the caller's or own frame.
function saves(op, a) {
  return (op ~ /^(std|ld)$/ && (a[1] == "r0" || nonvolatile(a[1])) ||
          op ~ /^(stfd|lfd)$/ && nonvolatile(a[1])) && base(a[2]) == "r1"
}
function written(op, a, w) {
  split("", w)
  if (stores(op) || op ~ /^(b|cmp|fcmp|mt|tw|td|nop|\.)/) return
  w[a[1]] = 1
}

BEGIN {
  role["r3"] = "n"; role["r4"] = "x"
  elfv1 = format == "elf64-powerpc"
  toc_restore = "ld r2," (elfv1 ? 40 : 24) "(r1)"
}

{
  n++; op = $1; ops = $2; k = operands(ops, arg)
  through = loads(op) || stores(op) ? role[base(arg[k])] : ""
  moved = op == "mr" ? role[arg[2]] : ""
  written(op, arg, w)
  for (r in w) { delete role[r]; if (moved != "") role[r] = moved }
  # The TOC restore right after a call.
  toc_slot = last_call; last_call = op ~ /^bl$/
  if (toc_slot && ($0 == "nop" || $0 == toc_restore)) next
}

!hook {
  if (op == "bl" && sym($0) ~ /^_?mcount$/) {
    hook = n
    for (r = 0; r <= 12; r++) if (r != 1 && r != 2) delete role["r" r]
    next
  }
  if (!(!elfv1 && n == 1 && op == "addis" && ops ~ /^r2,r12,/ ||
        !elfv1 && n == 2 && op == "addi" && ops ~ /^r2,r2,/ ||
        $0 == "mflr r0" || stores(op) && saves(op, arg) ||
        op == "stdu" && ops ~ /^r1,-[0-9]+\(r1\)$/ ||
        op == "mr" && nonvolatile(arg[1]) && moved != "" || op == "nop"))
    fail("runs \"" $0 "\" before the profiler hook")
  next
}

# After yn: release the frame, reload the return address and saved
# registers, blr; after it only the traceback table (and padding).
called {
  if (table) next
  if (returned || tail) {
    if (elfv1 && $0 == ".long 0x0") table = 1
    else if (op !~ /^(nop|\.long)$/) fail("runs \"" $0 "\" after yn")
  } else if ($0 == "blr") returned = 1
  else if (!(loads(op) && saves(op, arg) || $0 == "mtlr r0" ||
             op == "addi" && ops ~ /^r1,r1,[0-9]+$/))
    fail("runs \"" $0 "\" after yn")
  next
}

op ~ /^b/ {
  if (sym($0) == "yn" && op ~ /^(b|bl)$/) { called = n; tail = op == "b" }
  else fail("calls or branches after the hook: " $0)
  next
}
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

loads(op) && through == "n" {
  order_loads++
  if (op !~ /^(lwa|lwz)$/) fail("reads n other than as a word: " $0)
  next
}
loads(op) && through == "x" {
  arg_loads++
  if (op == "lfs") widened++
  else fail("reads x other than by lfs: " $0)
  next
}
loads(op) && !saves(op, arg) { fail("reads through an address other than n's or x's: " $0); next }
stores(op) { fail("stores to memory: " $0); next }
op ~ /^(frsp|fcti|fcfi|fri|xscv|xvcv|xsrsp)/ { fail("narrows, truncates or converts: " $0); next }
# Between the hook and yn: the loads, register moves, sign-extending n
# (the ABI passes an int sign-extended), releasing the frame.
!(loads(op) || op ~ /^(mr|fmr)$/ || op == "extsw" && arg[1] == arg[2] ||
  $0 == "mtlr r0" || op == "addi" && ops ~ /^r1,r1,[0-9]+$/ || op == "nop") {
  fail("runs \"" $0 "\" before yn")
}

END {
  check_counts()
  check_way_out()
  verdict((elfv1 ? "the hook" : "TOC set-up and the hook") " first, one load of each argument, lfs the one widening, nothing after yn but the TOC restore, restoring registers and returning")
}
