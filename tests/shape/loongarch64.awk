# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit LoongArch, LP64D ABI, PIC. n's address arrives in $a0, x's in $a1.
# The hook, _mcount, takes the caller's return address in $a0 and may
# clobber every caller-saved register, so the -pg sequence saves $ra and
# keeps the two addresses in callee-saved registers ($s0-$s8, $fp), saved in
# the frame; which register holds which is followed through the moves.
# Calls are bl (or, in the medium code model, pcaddu18i carrying the symbol
# and jirl). x is loaded as a single by fld.s and widened by fcvt.d.s; yn
# takes n's value in $a0 and the double in $fa0, and is reached by a tail
# jump once the frame is released, or by a call after which the frame is
# released and the function returns.

function base(a) { return a[2] }
function kept(r) { return r ~ /^\$s[0-8]$/ || r == "$fp" }
function callee_saved(r) { return kept(r) || r == "$ra" || r ~ /^\$fs[0-7]$/ }
function loads(op) { return op ~ /^(ld\.[bhwd]u?|ldptr\.[wd]|fld\.[sd]|ldx\.[bhwd]u?|fldx\.[sd])$/ }
function stores(op) { return op ~ /^(st\.[bhwd]|stptr\.[wd]|fst\.[sd]|stx\.[bhwd]|fstx\.[sd])$/ }
function jumps(op) { return op ~ /^(b|bl|jirl|jr|ret|b[a-z]+|bc?eqz|bc?nez)$/ }
# Saving or reloading $ra or a callee-saved register in the frame.
function saves(op, a) { return (loads(op) || stores(op)) && callee_saved(a[1]) && a[2] == "$sp" }
# The symbol a jump reaches: its own, or the one the pcaddu18i before it
# gave the register it jumps through.
function target(op, a) {
  if (sym($0) != "") return sym($0)
  return op == "jirl" ? via[a[2]] : op == "jr" ? via[a[1]] : ""
}

BEGIN { role["$a0"] = "n"; role["$a1"] = "x" }

{
  n++; op = $1; ops = $2; k = operands(ops, arg)
  through = loads(op) || stores(op) ? role[arg[2]] : ""
  moved = op ~ /^(move|fmov\.[sd])$/ ? role[arg[2]] : ""
  # The first half of a medium-model call of the hook or of yn; any other
  # pcaddu18i is checked below like any other instruction.
  if (op == "pcaddu18i") {
    via[arg[1]] = sym($0)
    if (sym($0) ~ /^(_mcount|yn)$/) next
  }
}

!hook {
  if (op ~ /^(bl|jirl)$/ && target(op, arg) == "_mcount") {
    hook = n
    for (r in role) if (!kept(r)) delete role[r]
    next
  }
  if (!(op == "addi.d" && ops ~ /^\$sp,\$sp,-[0-9]+$/ || stores(op) && saves(op, arg) ||
        op == "addi.d" && ops ~ /^\$(s9|fp|r22),\$sp,[0-9]+$/ ||
        op == "move" && kept(arg[1]) && moved != "" || ops == "$a0,$ra" && op == "move" || op == "nop")) {
    fail("runs \"" $0 "\" before the profiler hook")
    next
  }
  if (op == "move") { delete role[arg[1]]; if (moved != "") role[arg[1]] = moved }
  next
}

# After yn: reload saved registers, release the frame, return; after the
# return or the tail jump only padding.
called {
  if (returned || tail) {
    if (op != "nop") fail("runs \"" $0 "\" after yn")
  } else if (op == "ret" || op == "jr" && arg[1] == "$ra" || op == "jirl" && ops == "$zero,$ra,0") returned = 1
  else if (!(loads(op) && saves(op, arg) || op == "addi.d" && ops ~ /^\$sp,\$sp,[0-9]+$/ || op == "nop"))
    fail("runs \"" $0 "\" after yn")
  next
}

jumps(op) {
  if (target(op, arg) == "yn" && op ~ /^(b|bl|jirl|jr)$/) {
    called = n; tail = op == "b" || op == "jr" || op == "jirl" && arg[1] == "$zero"
    if (role["$a0"] != "nval" || role["$fa0"] != "wide")
      fail("calls yn without n's value in $a0 and the widened x in $fa0: " $0)
  } else fail("calls or branches after the hook: " $0)
  next
}
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

loads(op) && through == "n" {
  order_loads++; role[arg[1]] = "nval"
  if (op !~ /^(ld\.w|ldptr\.w)$/ || arg[3] != "0") fail("reads n other than as a word: " $0)
  next
}
loads(op) && through == "x" {
  arg_loads++; role[arg[1]] = "xval"
  if (op != "fld.s" || arg[3] != "0") fail("reads x other than as a single: " $0)
  next
}
loads(op) && saves(op, arg) { delete role[arg[1]]; next }
loads(op) { fail("reads through an address other than n's or x's: " $0); next }
stores(op) { fail("stores to memory: " $0); next }
op == "fcvt.d.s" {
  widened++; v = role[arg[2]]; delete role[arg[1]]
  if (v == "xval") role[arg[1]] = "wide"
  next
}
op ~ /^(fcvt|ftint|ffint|frint|movfr2gr|movgr2fr)/ { fail("narrows, truncates or converts: " $0); next }
# Between the hook and yn: the loads, the widening, register moves and
# releasing the frame.
op ~ /^(move|fmov\.[sd])$/ { delete role[arg[1]]; if (moved != "") role[arg[1]] = moved; next }
op == "addi.d" && ops ~ /^\$sp,\$sp,[0-9]+$/ || op == "nop" { next }
{ fail("runs \"" $0 "\" before yn") }

END {
  check_counts()
  check_way_out()
  verdict("hook first, one load of each argument, one fcvt.d.s, yn given n's value and the double, nothing after it but " (tail ? "the tail jump" : "restoring registers and returning"))
}
