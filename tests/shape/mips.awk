# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# MIPS o32 and n64, PIC (abicalls). n's address arrives in a0, x's in a1.
# Before the hook: the GOT pointer set-up (gp from t9), a stack slot for
# saved registers, and the profiler's own calling sequence (move at,ra; on
# o32 the hook pops the 8 bytes the caller reserves for it). n64 saves,
# reloads and moves pointers as doublewords (sd, ld, daddiu, daddu), o32 as
# words; each ABI is held to its own forms. The instruction in a jump's
# delay slot runs before the jump's target, so it is checked with what
# comes before. x is loaded as a single and widened by cvt.d.s. PIC code
# may reach yn by a tail jump through t9 (yn sets up its own gp from t9);
# otherwise only saved registers are reloaded and the function returns.

BEGIN {
  n64 = format ~ /^elf64-/
  lp = n64 ? "ld" : "lw"; sp_ = n64 ? "sd" : "sw"
  addiu = n64 ? "daddiu" : "addiu"; addu = n64 ? "daddu" : "addu"
}

function base(ops) { return match(ops, /\([a-z0-9]+\)$/) ? substr(ops, RSTART + 1, RLENGTH - 2) : "" }
function jumps(op) { return op ~ /^(j|jal|jalr|jr|b|bal)$/ || op ~ /^b(eq|ne|gez|gtz|lez|ltz|c1)/ }
function loads(op) { return op ~ /^(lb|lbu|lh|lhu|lw|lwu|lwl|lwr|ll|ld|ldl|ldr|lld|lwc1|ldc1|lwxc1|ldxc1)$/ }
function stores(op) { return op ~ /^(sb|sh|sw|swl|swr|sc|sd|sdl|sdr|scd|swc1|sdc1|swxc1|sdxc1)$/ }
function target(op, ops) { return sym($0) != "" ? sym($0) : ops ~ /t9$/ ? t9sym : "" }
function restores(op, ops) {
  return op == lp && ops ~ /^(ra|gp|s[0-8]|fp),-?[0-9]+\(sp\)$/ ||
         op == addiu && ops ~ /^sp,sp,[0-9]+$/ || op == "nop"
}

# slot: this instruction is in the delay slot of the jump before it.
{ n++; op = $1; ops = $2; slot = jumped; jumped = jumps(op) }

# The last symbol loaded into t9 is what jalr t9 or jr t9 reaches.
op == lp && ops ~ /^t9,/ { t9sym = sym($0) }

# Up to the hook call and its delay slot.
!hook {
  if (op ~ /^jalr?$/ && target(op, ops) == "_mcount") next
  if (!(op == "lui" && ops ~ /^gp,/ || op == addiu && ops ~ /^gp,gp,/ ||
        $0 == addu " gp,gp,t9" || op == addiu && ops ~ /^sp,sp,-/ ||
        op == sp_ && ops ~ /^(gp|ra|s[0-8]|fp),-?[0-9]+\(sp\)$/ ||
        $0 == "move at,ra" || op == lp && ops ~ /^t9,/ && t9sym == "_mcount" ||
        op == "nop"))
    fail("runs \"" $0 "\" before the profiler hook")
  if (slot) hook = n
  next
}

# After yn and its delay slot: a tail jump leaves only padding; a call may
# be followed by reloading saved registers, releasing the stack and jr ra.
called && !slot || returned {
  if (returned && !slot || tail) {
    if (op != "nop") fail("runs \"" $0 "\" after yn")
  } else if ($0 == "jr ra") returned = 1
  else if (!restores(op, ops)) fail("runs \"" $0 "\" after yn")
  next
}

jumps(op) {
  if (target(op, ops) == "yn" && op ~ /^(jalr|jal|jr|j)$/ && !called) {
    called = n; tail = op ~ /^(jr|j)$/
  } else fail("calls or branches after the hook: " $0)
  next
}
op == lp && ops ~ /^t9,/ && t9sym == "yn" { next }
op == lp && ops ~ /^gp,-?[0-9]+\(sp\)$/ { next }
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

loads(op) && base(ops) == "a0" { order_loads++; if (op != "lw") fail("reads n other than as a word: " $0) }
loads(op) && base(ops) == "a1" { arg_loads++; if (op !~ /^(lwc1|lw)$/) fail("reads x other than as a single: " $0) }
loads(op) && base(ops) !~ /^(a0|a1|sp)$/ { fail("reads through an address other than n's or x's: " $0) }
stores(op) && base(ops) != "sp" { fail("stores through an address: " $0) }
op == "cvt.d.s" { widened++ }
op ~ /^(cvt\.s\.d|cvt\.w\.|trunc|round|floor|ceil)/ { fail("narrows or truncates: " $0) }
# Between the hook and yn: loads, the widening, moving the double into the
# argument registers a2/a3, releasing the hook's stack slot.
!(op ~ /^(lw|lwc1|cvt\.d\.s|mfc1|mfhc1|mtc1|mthc1|move|nop)$/ ||
  op == addiu && ops ~ /^sp,sp,/) {
  fail("runs \"" $0 "\" before yn")
}

END {
  check_counts()
  check_way_out()
  verdict("hook first, one load of each argument, one cvt.d.s, nothing after yn but " (tail ? "the tail jump" : "restoring registers and returning"))
}
