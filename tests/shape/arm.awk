# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit ARM, EABI (Thumb-2 or ARM), PIC. n's address arrives in r0, x's in
# r1. The hook is __gnu_mcount_nc, called as "push {lr}" and then
# "bl"/"blx": it pops that word itself and keeps r0-r3, so the addresses may
# stay where they arrived. Before it only saving registers and setting up a
# frame pointer are allowed. Hard float (float_abi=hard): x is loaded as a
# single by vldr and widened by vcvt.f64.f32 into d0. Soft float (armel,
# float_abi=soft): x is loaded as a word into a core register and widened
# by libgcc's __aeabi_f2d, which takes it in r0 and returns the double in
# r0:r1 (and, as any call, may change r0-r3, r12 and lr); yn then gets n in
# r0 and the double in r2:r3. yn is reached by a tail branch, or by a call
# after which only saved registers are popped and the function returns.

function reg(r) {
  if (r == "sb") return "r9"
  if (r == "sl") return "r10"
  if (r == "fp") return "r11"
  if (r == "ip") return "r12"
  return r
}
function base(mem) { return match(mem, /^\[[a-z0-9]+/) ? reg(substr(mem, 2, RLENGTH - 1)) : "" }
function kept(r) { return reg(r) ~ /^r([4-9]|1[01])$/ }
function branches(op) { return op ~ /^(b|bl|blx|bx|cbn?z|tbb|tbh)(\.w|\.n)?$/ || op ~ /^b(eq|ne|cs|cc|hs|lo|mi|pl|vs|vc|hi|ls|ge|lt|gt|le)/ }
function stores(op) { return op ~ /^(v?str|v?stm|v?push|strd)/ }
function loads(op) { return op ~ /^(v?ldr|v?ldm|ldrd|vld)/ }
# A register list holding only registers matching pattern. Saving any core
# register is harmless (gcc pushes r3 to keep the stack 8-byte aligned);
# restoring one must not overwrite what yn is given or returns.
function reglist(l, pattern,    r, k, i) {
  gsub(/[{}]/, "", l); k = split(l, r, /[,-]/)
  for (i = 1; i <= k; i++) if (reg(r[i]) !~ pattern) return 0
  return 1
}
function saved_list(l) { return reglist(l, "^(r([0-9]|1[0-2])|lr|d([89]|1[0-5]))$") }
# Popped before yn: not r0, which holds n by then.
function restored_list(l) { return reglist(l, "^(r([1-9]|1[0-2])|lr|d([89]|1[0-5]))$") }
# The registers an instruction writes, for following the two addresses.
function written(op, ops, w,    a, l, i) {
  split("", w)
  if (stores(op) || branches(op) || op ~ /^(cmp|cmn|tst|teq|vcmp|nop|it)/) return
  operands(ops, a)
  w[reg(a[1])] = 1
  if (op ~ /^(pop|vpop|ldm)/) { gsub(/[{}]/, "", a[1]); split(a[1], l, ","); for (i in l) w[reg(l[i])] = 1 }
}

BEGIN { role["r0"] = "n"; role["r1"] = "x"; soft = float_abi == "soft" }

{
  n++; op = $1; ops = $2
  # The long spellings of push and pop.
  if (op ~ /^stmdb(\.w)?$/ && ops ~ /^sp!,\{/) { op = "push"; ops = substr(ops, 5) }
  if (op ~ /^ldmia(\.w)?$/ && ops ~ /^sp!,\{/) { op = "pop"; ops = substr(ops, 5) }
  insn = op " " ops
  k = operands(ops, arg)
  mem = ""
  for (i = 1; i <= k; i++) if (arg[i] ~ /^\[/) { mem = arg[i]; break }
  through = mem != "" ? role[base(mem)] : ""
  moved = op ~ /^movs?$/ ? role[reg(arg[2])] : ""
  written(op, ops, w)
  for (r in w) { delete role[r]; if (moved != "") role[r] = moved }
  # What a core register holds once loaded: n's value, or x's bits.
  if (loads(op) && arg[1] ~ /^r/ && (through == "n" || through == "x")) role[reg(arg[1])] = through "val"
  pushed_lr = last_push_lr; last_push_lr = insn == "push {lr}" || insn == "str lr,[sp,#-4]!"
}

!hook {
  if (op ~ /^blx?$/ && sym($0) == "__gnu_mcount_nc") {
    if (!pushed_lr) fail("calls the hook without pushing lr first: " $0)
    hook = n
    delete role["r12"]; delete role["lr"]
    next
  }
  if (!(op == "push" && saved_list(ops) || op == "vpush" && saved_list(ops) ||
        op == "add" && ops ~ /^(r7|r11|fp),sp(,#[0-9]+)?$/ || insn == "mov r7,sp" ||
        op == "sub" && ops ~ /^sp,(sp,)?#[0-9]+$/ || op ~ /^movs?$/ && kept(arg[1]) && moved != "" ||
        last_push_lr || op == "nop"))
    fail("runs \"" $0 "\" before the profiler hook")
  next
}

# After yn: pop saved registers, release the stack, return (pop into pc or
# bx lr); after that or a tail branch only padding.
called {
  if (returned || tail) {
    if (op != "nop") fail("runs \"" $0 "\" after yn")
  } else if (op ~ /^pop/ && reglist(ops, "^(r([0-9]|1[0-2])|lr|pc)$") && ops ~ /pc/ ||
             insn == "bx lr") returned = 1
  else if (!(op ~ /^v?pop/ && saved_list(ops) || op == "add" && ops ~ /^sp,(sp,)?#[0-9]+$/))
    fail("runs \"" $0 "\" after yn")
  next
}

# Soft float: the one widening, of x's bits in r0, into r0:r1.
soft && op ~ /^blx?$/ && sym($0) == "__aeabi_f2d" {
  widened++
  if (role["r0"] != "xval") fail("widens something other than x's bits in r0: " $0)
  for (r in role) if (reg(r) ~ /^r[0-3]$|^r12$|^lr$/) delete role[r]
  role["r0"] = "lo"; role["r1"] = "hi"
  next
}
branches(op) {
  if (soft && sym($0) == "yn" && !(role["r0"] == "nval" && role["r2"] == "lo" && role["r3"] == "hi"))
    fail("calls yn without n in r0 and the widened x in r2:r3: " $0)
  if (sym($0) == "yn" && op ~ /^(b|bl|blx)(\.w)?$/) { called = n; tail = op ~ /^b(\.w)?$/ }
  else fail("calls or branches after the hook: " $0)
  next
}
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

loads(op) && through == "n" {
  order_loads++
  if (op !~ /^ldr(\.w)?$/ || arg[1] !~ /^r/) fail("reads n other than as a word: " $0)
  next
}
loads(op) && through == "x" {
  arg_loads++
  if (soft ? op !~ /^ldr(\.w)?$/ || arg[1] !~ /^r/ : op != "vldr" || arg[1] !~ /^s/)
    fail("reads x other than as a single: " $0)
  next
}
loads(op) && mem != "" { fail("reads through an address other than n's or x's: " $0); next }
stores(op) { fail("stores to memory: " $0); next }
op == "vcvt.f64.f32" && !soft { widened++; next }
op ~ /^vcvt/ { fail("narrows, truncates or converts: " $0); next }
# Between the hook and yn: the loads, the widening, register moves, popping
# saved registers and releasing the stack.
!(op ~ /^(movs?|vmov(\.f32|\.f64)?)$/ && ops !~ /#/ ||
  op ~ /^v?pop/ && restored_list(ops) ||
  op == "add" && ops ~ /^sp,(sp,)?#[0-9]+$/ || op == "nop") {
  fail("runs \"" $0 "\" before yn")
}

END {
  check_counts()
  check_way_out()
  verdict("push {lr} and the hook first, one load of each argument, one " (soft ? "__aeabi_f2d" : "vcvt.f64.f32") ", nothing after yn but " (tail ? "the tail branch" : "restoring registers and returning"))
}
