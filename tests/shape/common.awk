# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Shared by the per-target rules. Input: one instruction a line,
# "mnemonic operands [@symbol]". The target's rules call fail() and end in
# verdict(), which prints the summary or exits non-zero.

function fail(msg) { print "FAIL: " msg; bad = 1 }

# The symbol a relocation on this instruction names, or "".
function sym(s) { return match(s, /@[^ ]+$/) ? substr(s, RSTART + 1) : "" }

# The counts that targets loading x straight from its address keep: the
# hook seen (hook), loads of n and of x (order_loads, arg_loads) and
# widenings of x (widened), each exactly once.
function check_counts() {
  if (!hook) fail("never calls the profiler hook")
  if (order_loads != 1) fail("reads n " order_loads + 0 " times")
  if (arg_loads != 1) fail("reads x " arg_loads + 0 " times")
  if (widened != 1) fail("widens x " widened + 0 " times")
}

function verdict(summary) {
  if (bad) exit 1
  print "shape: " summary
}
