# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# SuperH SH-4 Linux, PIC, as normalize.awk writes it: a delayed branch
# after the instruction in its delay slot, literal pools left out, the
# symbol a call or a GOT read reaches appended. n's address arrives in r4,
# x's in r5. The -pg sequence comes first: the GOT pointer from a literal
# and mova, mcount's address read from its GOT slot, pr pushed and set to
# the return point, the jump; the hook keeps the argument registers, and
# pr is popped after it. x is loaded as a single (fmov @r5,frN), moved to
# fpul (flds) and widened by fcnvsd into a double register; yn takes n's
# value in r4 and the double in dr4, and is called through a register
# (bsrf or jsr, or braf and jmp as a tail call). After it only the frame
# is released, saved registers reloaded, and rts returns.

# The symbol normalize.awk appended, a third field: SuperH's operands
# themselves start with @ (common.awk's sym() would take them for one).
function at() { return NF >= 3 ? substr($3, 2) : "" }
function reg(r) { return r ~ /^(r([0-9]|1[0-5])|fr([0-9]|1[0-5])|dr(0|2|4|6|8|10|12|14)|fpul)$/ }
function literal(op, a) { return op ~ /^mov\.[lw]$/ && a[1] ~ /^[0-9a-f]+$/ && a[2] ~ /^r([0-9]|1[0-5])$/ }
function got_pointer(op, a) { return literal(op, a) && at() ~ /^(_GLOBAL_OFFSET_TABLE_)?$/ || op == "mova" || op == "add" && a[1] ~ /^r/ && a[2] ~ /^r/ }
function calls(op) { return op ~ /^(jmp|jsr|bsrf|braf|bsr|bra|rts|rte|b[tf](\/s)?|bt|bf)$/ }
# Saving a callee-saved register (r8-r14, pr, fr12-fr15) on the stack, and
# reloading it.
function saves(op, a) { return op == "mov.l" && a[1] ~ /^r(8|9|1[0-4])$/ && a[2] == "@-r15" || op == "sts.l" && $0 == "sts.l pr,@-r15" || op ~ /^fmov(\.s)?$/ && a[1] ~ /^fr1[2-5]$/ && a[2] == "@-r15" }
function restores(op, a) { return op == "mov.l" && a[1] == "@r15+" && a[2] ~ /^r(8|9|1[0-4])$/ || $0 == "lds.l @r15+,pr" || op ~ /^fmov(\.s)?$/ && a[1] == "@r15+" && a[2] ~ /^fr1[2-5]$/ }
function frame(op, a) { return $0 == "mov r15,r14" || $0 == "mov r14,r15" || op == "add" && a[1] ~ /^#/ && a[2] == "r15" }
# A write of a register forgets what it held; fr4 and fr5 make up dr4.
function forget(r,    k) {
  delete role[r]
  if (r ~ /^fr/) { k = substr(r, 3) + 0; delete role["dr" (k - k % 2)] }
  if (r ~ /^dr/) { k = substr(r, 3) + 0; delete role["fr" k]; delete role["fr" (k + 1)] }
}

BEGIN { role["r4"] = "n"; role["r5"] = "x" }

{ n++; op = $1; k = operands($2, arg); src = arg[1]; dst = arg[k] }

!hook {
  if (op ~ /^(jmp|jsr|bsrf|bsr)$/ && at() == "mcount") { hook = n; next }
  if (!(got_pointer(op, arg) || literal(op, arg) && at() == "mcount" ||
        op == "mov.l" && src ~ /^@\(r0,r[0-9]+\)$/ && at() == "mcount" ||
        $0 == "sts.l pr,@-r15" || $0 == "lds r0,pr" || op == "nop"))
    fail("runs \"" $0 "\" before the profiler hook")
  else if (op != "nop" && op != "sts.l") forget(dst)
  next
}

# After yn: release the frame, reload saved registers, rts.
called {
  if (returned || tail) {
    if (op != "nop") fail("runs \"" $0 "\" after yn")
  } else if (op == "rts") returned = n
  else if (!(frame(op, arg) && $0 != "mov r15,r14" || restores(op, arg) || op == "nop"))
    fail("runs \"" $0 "\" after yn")
  next
}

calls(op) {
  if (at() == "yn" && op ~ /^(jsr|bsrf|jmp|braf)$/) {
    called = n; tail = op ~ /^(jmp|braf)$/
    if (role["r4"] != "nval" || role["dr4"] != "wide")
      fail("calls yn without n's value in r4 and the widened x in dr4: " $0)
  } else fail("calls or branches after the hook: " $0)
  next
}
literal(op, arg) && at() ~ /^(_GLOBAL_OFFSET_TABLE_|yn)?$/ { forget(dst); next }
at() != "" { fail("refers to " at() ": " $0); next }
saves(op, arg) || restores(op, arg) { if (op != "sts.l" && op != "lds.l") forget(dst); next }
got_pointer(op, arg) || frame(op, arg) { forget(dst); next }

# The loads of the arguments, through the registers that hold their
# addresses.
src ~ /^@r([0-9]|1[0-5])$/ && role[substr(src, 2)] == "n" {
  order_loads++
  if (op != "mov.l" || dst !~ /^r([0-9]|1[0-5])$/) fail("reads n other than as a long word: " $0)
  forget(dst); role[dst] = "nval"
  next
}
src ~ /^@r([0-9]|1[0-5])$/ && role[substr(src, 2)] == "x" {
  arg_loads++
  if (op !~ /^fmov(\.s)?$/ || dst !~ /^fr([0-9]|1[0-5])$/) fail("reads x other than as a single: " $0)
  forget(dst); role[dst] = "xval"
  next
}
src ~ /@/ { fail("reads memory other than n and x: " $0); next }
dst ~ /@/ { fail("stores to memory: " $0); next }
op == "fcnvsd" && src == "fpul" {
  widened++; v = role["fpul"]; forget(dst)
  if (v == "xval") role[dst] = "wide"
  next
}
# Moves between registers, fpul included (flds and fsts).
k == 2 && reg(src) && reg(dst) && (op == "mov" || op ~ /^fmov(\.[sd])?$/ || op == "flds" || op == "fsts") {
  v = role[src]; forget(dst)
  if (v != "") role[dst] = v
  next
}
op == "nop" { next }
{ fail("runs \"" $0 "\" before yn") }

END {
  check_counts()
  check_way_out()
  verdict("hook first, one load of each argument, one fcnvsd, yn given n's value in r4 and the double in dr4, nothing after it but restoring registers and returning")
}
