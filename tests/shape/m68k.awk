# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Motorola 68k Linux (68020 and later with a 68881-style FPU), PIC, MIT
# syntax (source first, destination last). The addresses of n and x are on
# the stack, 4 and 8 bytes above the return address. Before the hook only a
# frame (link) may be set up. x is loaded as a single into an FPU register
# (fmoves, exactly into extended precision) and pushed as a double
# (fmoved, exact for a single's value: that is the widening), then n's
# value is pushed, so that yn finds n on top and the double above it. After
# the call only the arguments are released, saved registers reloaded and
# the function returns; yn's result stays in %fp0.

# "%sp@(12)" is 12(%sp), "%a0@" is (%a0), "%sp@-" a push, "%sp@+" a pop.
function basereg(s) { return match(s, /^%[a-z0-9]+@/) ? substr(s, 2, RLENGTH - 2) : "" }
function displacement(s) { return s ~ /^%[a-z0-9]+@$/ ? 0 : s ~ /^%[a-z0-9]+@\(-?[0-9]+\)$/ ? substr(s, index(s, "(") + 1) + 0 : "none" }
function memory(s) { return s ~ /@/ }
# The argument slot (4: n's address, 8: x's address) an operand reads, or "".
function entry_slot(s,    d) {
  d = displacement(s)
  if (d == "none") return ""
  if (basereg(s) == "sp") return d - depth
  if (basereg(s) == "fp" && framed) return d - 4
  return ""
}
function size(op) { return op ~ /d$/ ? 8 : op ~ /x$/ ? 12 : op ~ /w$/ ? 2 : op ~ /b$/ ? 1 : 4 }
function calls(op) { return op ~ /^(j?bsr|jsr)[bswl]?$/ }
function branches(op) { return op ~ /^(j|b|fb|db)[a-z]*$/ && op !~ /^(bset|bclr|btst|bchg|bfext[su]|bfins|bfchg|bfclr|bfset|bftst|bfff[o])$/ }

{ n++; op = $1; k = operands($2, arg); src = arg[1]; dst = arg[k] }

!hook {
  if (calls(op) && sym($0) == "_mcount") { hook = n; next }
  if (op ~ /^link[wl]?$/ && arg[1] == "%fp" && arg[2] ~ /^#-?[0-9]+$/) {
    framed = 1; depth += 4 - substr(arg[2], 2)
  } else if (op != "nop") fail("runs \"" $0 "\" before the profiler hook")
  next
}

# After yn: release the arguments, reload saved registers, unlink, rts;
# after rts only padding.
called {
  if (returned) {
    if (op != "nop") fail("runs \"" $0 "\" after yn")
  } else if (op == "rts") returned = n
  else if (!(op == "lea" && src ~ /^%sp@\([0-9]+\)$/ && dst == "%sp" ||
             op ~ /^add[qa]?[wl]?$/ && src ~ /^#[0-9]+$/ && dst == "%sp" ||
             op ~ /^(movel|moveal|moveml|fmovemx)$/ && src ~ /^%(sp@\+|sp@\([0-9]+\)|fp@\(-[0-9]+\))$/ && dst !~ /fp0/ ||
             op == "unlk" && src == "%fp" || op == "nop"))
    fail("runs \"" $0 "\" after yn")
  next
}

calls(op) && sym($0) == "yn" {
  called = n
  if (!(top > 1 && pushed[top] == "nval" && pushed[top - 1] == "wide"))
    fail("calls yn without n's value and the widened x on the stack: " $0)
  next
}
calls(op) || branches(op) { fail("calls or branches after the hook: " $0); next }
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

# What the source holds: an argument's address, n's value or x's bits read
# through those, or what a register holds.
{
  value = ""
  if (memory(src)) {
    slot = entry_slot(src)
    through = role[basereg(src)]
    if (slot == 4 || slot == 8) {
      value = slot == 4 ? "n" : "x"
      if (op !~ /^movea?l$/ || dst !~ /^%[ad][0-7]$/) fail("loads an argument's address other than into a register: " $0)
    } else if (through == "n" && displacement(src) == 0) {
      order_loads++; value = "nval"
      if (op != "movel") fail("reads n other than as a long word: " $0)
    } else if (through == "x" && displacement(src) == 0) {
      arg_loads++; value = "xval"
      if (op != "fmoves" || dst !~ /^%fp[0-7]$/) fail("reads x other than as a single into an FPU register: " $0)
    } else fail("reads memory other than the arguments' addresses, n and x: " $0)
  } else if (k == 2) value = role[substr(src, 2)]
}

# Where it goes: a push builds yn's arguments; a register takes the value.
k == 2 && dst == "%sp@-" && op ~ /^(movel|fmoved|fmoves|fmovex)$/ {
  if (op == "fmoved" && value == "xval") { widened++; value = "wide" }
  pushed[++top] = value; depth += size(op)
  next
}
k == 2 && memory(dst) { fail("stores to memory: " $0); next }
k == 2 && op ~ /^(movel|moveal|movea|fmoves|fmovex|fmoved)$/ {
  delete role[substr(dst, 2)]
  if (value != "") role[substr(dst, 2)] = value
  if (op == "fmoved" && value == "xval") fail("rounds x through a double register: " $0)
  next
}
op != "nop" { fail("runs \"" $0 "\" before yn") }

END {
  check_counts()
  check_way_out()
  verdict("hook first, one load of each argument, fmoves and one fmoved push, nothing after yn but releasing the arguments and returning")
}
