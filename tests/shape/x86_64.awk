# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# x86-64, System V ABI. n arrives in %rdi, x in %rsi; the hook is called
# after at most the frame set-up; cvtss2sd widens; the way out is a tail
# jump to yn, so nothing at all runs after it.

# AT&T syntax: the destination is the last operand.
function writes_memory(op, ops) {
  return ops ~ /\([^,]*\)$/ && op !~ /^(cmp|test|u?comis|call|jmp|push)/
}

{ op = $1; ops = $2 }

!hook {
  if (op == "call" && sym($0) ~ /^_?mcount$/) { hook = 1; next }
  if (op != "endbr64" && $0 != "push %rbp" && $0 != "mov %rsp,%rbp")
    fail("runs \"" $0 "\" before the profiler hook")
  next
}

done && op !~ /^(nop|xchg|data16|cs)/ { fail("runs \"" $0 "\" after the tail jump to yn") }
done { next }
op == "jmp" && sym($0) == "yn" { done = 1; next }
op == "call" && sym($0) == "yn" { fail("calls yn instead of jumping to it, so code runs after it"); next }
op ~ /^(call|j)/ { fail("calls or branches after the hook: " $0) }
sym($0) != "" { fail("refers to " sym($0) ": " $0) }
ops ~ /\(%rdi\)/ { order_loads++ }
ops ~ /\(%rsi\)/ {
  arg_loads++
  if (op !~ /^(cvtss2sd|movss|movd)$/) fail("reads x other than as a single: " $0)
}
op == "cvtss2sd" { widened++ }
op ~ /^cvt(sd2ss|tsd2si|sd2si|tss2si|ss2si)/ { fail("narrows or truncates: " $0) }
writes_memory(op, ops) { fail("stores to memory: " $0) }
# Between the hook and yn: loads, the widening, zeroing a register ahead of
# it, and releasing the frame; nothing else.
!(op ~ /^(mov|movl|movss|movd|cvtss2sd)$/ || $0 == "pop %rbp" ||
  op ~ /^v?(pxor|xorps)$/ && split(ops, r, ",") == 2 && r[1] == r[2]) {
  fail("runs \"" $0 "\" before yn")
}

END {
  check_counts()
  if (!done) fail("does not end in a tail jump to yn")
  verdict("hook first, one load of each argument, one widening, tail jump to yn")
}
