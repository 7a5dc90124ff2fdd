# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Shared by the per-target rules. Input: one instruction a line,
# "mnemonic operands [@symbol]". The target's rules call fail() and end in
# verdict(), which prints the summary or exits non-zero.

function fail(msg) { print "FAIL: " msg; bad = 1 }

# The symbol a relocation on this instruction names, or "". The blank
# before it keeps m68k's "%a0@" operands apart.
function sym(s) { return match(s, / @[^ ]+$/) ? substr(s, RSTART + 2) : "" }

# The profiler's entry hooks that -pg calls on glibc's targets: mcount or
# _mcount (one function under two names), __fentry__ (x86-64 and s390x
# with -mfentry, which gcc 16 turns on by default on x86-64: called first,
# before any frame) and __gnu_mcount_nc (32-bit ARM).
function is_hook(s) { return s ~ /^(_?mcount|__fentry__|__gnu_mcount_nc)$/ }

# The counts that targets loading x straight from its address keep: the
# hook seen (hook), loads of n and of x (order_loads, arg_loads) and
# widenings of x (widened), each exactly once.
function check_counts() {
  if (!hook) fail("never calls the profiler hook")
  if (order_loads != 1) fail("reads n " order_loads + 0 " times")
  if (arg_loads != 1) fail("reads x " arg_loads + 0 " times")
  if (widened != 1) fail("widens x " widened + 0 " times")
}

# The way out that targets calling yn keep: yn reached (called), and, unless
# it was a tail call (tail), a return after it (returned).
function check_way_out() {
  if (!called) fail("never calls yn")
  else if (!tail && !returned) fail("does not return after yn")
}

function verdict(summary) {
  if (bad) exit 1
  print "shape: " summary
}

# Splits operands at the commas outside [] and {} into a[1..]; returns the
# count. "x19,x20,[sp,#16]" gives x19, x20 and [sp,#16].
function operands(ops, a,    i, c, depth, k) {
  k = 0; depth = 0; split("", a)
  if (ops == "") return 0
  a[k = 1] = ""
  for (i = 1; i <= length(ops); i++) {
    c = substr(ops, i, 1)
    if (c ~ /[[{(]/) depth++
    else if (c ~ /[]})]/) depth--
    if (c == "," && depth == 0) a[++k] = ""
    else a[k] = a[k] c
  }
  return k
}
