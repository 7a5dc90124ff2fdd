# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# i686, System V ABI, PIC. The pointers to n and x are on the stack at
# 8(%ebp) and 12(%ebp) (-pg keeps the frame pointer). Before the hook only
# the frame and the GOT pointer are set up. x is read by one flds, which
# widens exactly, and leaves as a double through the outgoing argument area.
# Calls through the PLT need the GOT pointer in %ebx, a callee-saved
# register, so there is no tail call: after yn only callee-saved registers
# are reloaded, the stack is released and the function returns.

function base(mem) { return match(mem, /\(%[a-z]+/) ? substr(mem, RSTART + 1, RLENGTH - 1) : "" }
function on_stack(mem) { return base(mem) ~ /^%e[sb]p$/ }

# AT&T syntax: source first, destination last. The memory operand an
# instruction reads, and the one it writes ("" for none).
function mem(s) { return s ~ /\(%[a-z]/ ? s : "" }
function first(ops) { sub(/,[^()]*$|,[^,]*\([^)]*\)$/, "", ops); return ops }
function last(ops) { return match(ops, /[^,]*(\([^)]*\))?$/) ? substr(ops, RSTART) : "" }
function read_mem(op, ops) {
  if (op ~ /^f(i)?st/) return ""
  return op ~ /^(push|pushl|fld|flds|fldl|fild|fildl)$/ ? mem(ops) : mem(first(ops))
}
function written_mem(op, ops) {
  if (op ~ /^push/) return "(%esp)"
  if (op ~ /^f(i)?st/) return mem(ops)
  if (op ~ /^(cmp|test|fu?com|fld|fild|call|jmp)/ || ops !~ /,/) return ""
  return mem(last(ops))
}

{ n++; op = $1; ops = $2; r = read_mem(op, ops); w = written_mem(op, ops) }

!hook {
  if (op == "call" && sym($0) ~ /^_?mcount$/) { hook = n; next }
  if (!(op == "endbr32" || $0 == "push %ebp" || $0 == "mov %esp,%ebp" ||
        $0 ~ /^push %e(bx|si|di)$/ || op == "sub" && ops ~ /^\$0x[0-9a-f]+,%esp$/ ||
        op == "call" && sym($0) ~ /^__x86\.get_pc_thunk\./ ||
        op == "add" && sym($0) == "_GLOBAL_OFFSET_TABLE_"))
    fail("runs \"" $0 "\" before the profiler hook")
  next
}

# After yn: reload callee-saved registers, release the stack, return;
# after ret (or a tail jump) only padding.
called {
  if (returned || tail) {
    if (op !~ /^(nop|xchg|lea)/) fail("runs \"" $0 "\" after yn")
  } else if (op == "ret") returned = 1
  else if (!(op == "mov" && on_stack(r) && ops ~ /,%e(bx|si|di)$/ ||
             op == "pop" && ops ~ /^%e(bx|si|di|bp)$/ ||
             op == "add" && ops ~ /^\$0x[0-9a-f]+,%esp$/ ||
             op == "lea" && on_stack(ops) && ops ~ /,%esp$/ || op == "leave"))
    fail("runs \"" $0 "\" after yn")
  next
}

op ~ /^(call|jmp)$/ && sym($0) == "yn" { called = n; tail = op == "jmp"; next }
op ~ /^(call|j)/ { fail("calls or branches after the hook: " $0) }
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

# The two pointers are loaded from the caller's frame; every read through
# another register is a read of n or x.
op == "mov" && r ~ /^0x8\(%ebp\)$/ { order_ptr++ }
op == "mov" && r ~ /^0xc\(%ebp\)$/ { arg_ptr++ }
r != "" && !on_stack(r) {
  if (op == "flds") arg_loads++
  else if (op ~ /^(mov|movl|push|pushl)$/) order_loads++
  else fail("reads through an address other than as n or x: " $0)
}
op ~ /^(fsts|fstps|fist|fistp|fisttp|cvtsd2ss)/ { fail("narrows or truncates: " $0) }
op == "fstpl" && on_stack(w) { passed++ }
w != "" && !on_stack(w) { fail("stores through an address: " $0) }
# Between the hook and yn: loads, flds, building the outgoing arguments.
!(op ~ /^(mov|movl|flds|fstpl|push|pushl|lea)$/ ||
  op ~ /^(add|sub)$/ && ops ~ /^\$0x[0-9a-f]+,%esp$/) {
  fail("runs \"" $0 "\" before yn")
}

END {
  if (!hook) fail("never calls the profiler hook")
  if (order_ptr != 1 || order_loads != 1)
    fail("reads n " order_loads + 0 " times through " order_ptr + 0 " loads of its address")
  if (arg_ptr != 1 || arg_loads != 1)
    fail("reads x " arg_loads + 0 " times through " arg_ptr + 0 " loads of its address")
  if (passed != 1) fail("stores " passed + 0 " doubles as yn's argument")
  check_way_out()
  verdict("hook first, one load of each argument, widened by flds, nothing after yn but " (tail ? "the tail jump" : "restoring registers and returning"))
}
