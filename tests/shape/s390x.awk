# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# s390x, ELF ABI for z/Architecture. n's address arrives in %r2, x's in
# %r3, the stack pointer is %r15 and the result leaves in %f0. -pg saves
# the return address in the caller's save area (stg %r14,8(%r15)), calls the
# hook and reloads it; with -mfentry the first instruction calls __fentry__
# with its own return address in %r0, and %r14 untouched. x is loaded as a single and widened by ldeb (or by le
# and ldebr). The way out is a tail jump (jg) to yn; after a call (brasl)
# only callee-saved registers (%r6-%r15, %f8-%f15) are reloaded before
# br %r14. Operands are D(B), D(X,B) or D(L,B): the base is the last register.

function base(ops) { return match(ops, /%r[0-9]+\)/) ? substr(ops, RSTART, RLENGTH - 1) : "" }
function regno(s) { return match(s, /%[rf][0-9]+/) ? substr(s, RSTART + 2, RLENGTH - 2) + 0 : -1 }
# Memory is reached by every operand in parentheses but address arithmetic.
function memory(op, ops) { return ops ~ /\(/ && op !~ /^(la|lay|larl)$/ }
function stores(op) { return op ~ /^(st|mv|xc|oc|nc)/ }
function branches(op) { return op ~ /^(j|b)/ }
# Saving and restoring callee-saved registers on the stack, and moving %r15.
function callee_saved(op, ops) {
  if (op ~ /^(stmg|lmg)$/) return regno(ops) >= 6 && base(ops) == "%r15"
  if (op ~ /^(stg|lg)$/) return regno(ops) >= 6 && ops ~ /^%r/ && base(ops) == "%r15"
  if (op ~ /^(std|ld)$/) return regno(ops) >= 8 && ops ~ /^%f/ && base(ops) == "%r15"
  return 0
}
function moves_stack(op, ops) {
  return op ~ /^(lay|la)$/ && ops ~ /^%r15,-?[0-9]+\(%r15\)$/ || op == "aghi" && ops ~ /^%r15,/
}

{ n++; op = $1; ops = $2 }

!hook {
  if (op == "brasl" && (ops ~ /^%r14,/ && sym($0) == "_mcount" ||
                        n == 1 && ops ~ /^%r0,/ && sym($0) == "__fentry__")) { hook = n; next }
  if (!($0 == "stg %r14,8(%r15)" || op == "stmg" && callee_saved(op, ops) || moves_stack(op, ops)))
    fail("runs \"" $0 "\" before the profiler hook")
  next
}

# After yn: reload callee-saved registers, release the stack, return; after
# br %r14 (or the tail jump) only padding.
called {
  if (returned || tail) {
    if (op !~ /^nopr?$/) fail("runs \"" $0 "\" after yn")
  } else if ($0 == "br %r14") returned = 1
  else if (!(op ~ /^(lmg|lg|ld)$/ && callee_saved(op, ops) || moves_stack(op, ops)))
    fail("runs \"" $0 "\" after yn")
  next
}

branches(op) {
  if (sym($0) == "yn" && (op == "jg" || op == "brasl" && ops ~ /^%r14,/)) {
    called = n; tail = op == "jg"
  } else fail("calls or branches after the hook: " $0)
  next
}
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

memory(op, ops) && !stores(op) {
  if (base(ops) == "%r2") {
    order_loads++
    if (op !~ /^(l|ly|lgf)$/) fail("reads n other than as a word: " $0)
  } else if (base(ops) == "%r3") {
    arg_loads++
    if (op !~ /^(ldeb|le|ley)$/) fail("reads x other than as a single: " $0)
  } else if (!($0 == "lg %r14,8(%r15)" || callee_saved(op, ops)))
    fail("reads memory other than n and x: " $0)
}
memory(op, ops) && stores(op) && !callee_saved(op, ops) { fail("stores to memory: " $0) }
op ~ /^ldebr?$/ { widened++ }
op ~ /^(le[dx]br?a?|ldxbra?|c[fg][edx]bra?|fi[edx]bra?)$/ { fail("narrows or truncates: " $0) }
# Between the hook and yn: loads, the widening, sign-extending n, register
# moves, saving registers and setting up the frame.
!(op ~ /^(l|ly|lgf|lg|le|ley|ldeb|ldebr|lgfr|lgr|ldr|stmg|stg|std|nopr?)$/ || moves_stack(op, ops)) {
  fail("runs \"" $0 "\" before yn")
}

END {
  check_counts()
  check_way_out()
  verdict("hook first, one load of each argument, one widening, nothing after yn but " (tail ? "the tail jump" : "restoring registers and returning"))
}
