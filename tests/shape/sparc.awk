# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# SPARC, 64-bit (V9, elf64-sparc) and 32-bit (V8+, elf32-sparc) Linux ABIs.
# n's address arrives in %o0 and x's in %o1, which are %i0 and %i1 once the
# register window is saved. -pg: save, then call _mcount. The instruction in
# a jump's delay slot runs before the jump's target, so it is checked with
# what comes before. x is loaded as a single (ld into %f) and widened by
# fstod. yn takes the double in %d2 (64-bit), or in %o1:%o2 (32-bit): the
# compiler stores it to one stack slot (std) and loads its high word, first
# in big-endian order, and its low word into the two registers. The way out
# is a tail call, a call or branch to yn with restore in its delay slot (yn
# then returns to our caller), or a call followed by ret and restore (or
# return and nop). The variable format (objdump's ELF format) picks the ABI.

function base(ops) { return match(ops, /\[%[a-z0-9]+/) ? substr(ops, RSTART + 1, RLENGTH - 1) : "" }
# The displacement of [%reg+off] (0x hex or decimal), and whether it is one.
function offset(ops,    s) {
  if (!match(ops, /\[%[a-z0-9]+\+-?(0x)?[0-9a-f]+\]/)) return ops ~ /\[%[a-z0-9]+\]/ ? 0 : "none"
  s = substr(ops, RSTART, RLENGTH - 1); sub(/^[^+]*\+/, "", s)
  return s ~ /^0x/ ? strtonum_hex(substr(s, 3)) : s + 0
}
function strtonum_hex(s,    i, v) {
  v = 0
  for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
  return v
}
function dest(ops) { sub(/^.*,/, "", ops); return ops }
function src(ops) { sub(/,.*$/, "", ops); return ops }
function on_stack(ops) { return base(ops) ~ /^%(fp|sp)$/ }
function jumps(op) { return op ~ /^(call|jmpl|jmp|ret|retl|return|b|fb|br)/ && op !~ /^b(set|clr|tst|tog)$/ }
function loads(op) { return op ~ /^ld/ }
function stores(op) { return op ~ /^(st|swap|cas)/ && op != "stbar" }
function padding(op) { return op ~ /^(nop|unimp|illtrap|unknown|b,a)$/ }

BEGIN { wide32 = format ~ /^elf32/; nptr = "%o0"; xptr = "%o1" }

# slot: this instruction is in the delay slot of the jump before it.
{ n++; op = $1; ops = $2; slot = jumped; jumped = jumps(op) && !padding(op) }

# Up to the hook call and its delay slot: the window's save only.
!hook {
  if (op == "call" && sym($0) == "_mcount" && !slot) next
  if (op == "save" && ops ~ /^%sp,-[0-9]+,%sp$/) { nptr = "%i0"; xptr = "%i1" }
  else if (op != "nop") fail("runs \"" $0 "\" before the profiler hook")
  if (slot) hook = n
  next
}

# The delay slot of the jump to yn: restore makes it a tail call.
called == n - 1 {
  if ($0 == "restore") { tail = 1; next }
  if (jump_op == "b") fail("branches to yn without restoring the window: " $0)
}
# After yn: nothing but returning (ret with restore, or return %i7+8 with
# nop), then padding.
called && called < n - 1 || tail {
  if (returned && !slot || tail) {
    if (!padding(op)) fail("runs \"" $0 "\" after yn")
  } else if (returned) {
    if (!(returned == "ret" && $0 == "restore" || returned == "return" && op == "nop"))
      fail("runs \"" $0 "\" after yn, in the delay slot of its return")
  } else if ($0 == "ret" || $0 == "jmp %i7+8") returned = "ret"
  else if ($0 == "return %i7+8") returned = "return"
  else if (op != "nop") fail("runs \"" $0 "\" after yn")
  next
}

jumps(op) {
  if (sym($0) == "yn" && op ~ /^(call|b)$/ && !called) { called = n; jump_op = op }
  else fail("calls or branches after the hook: " $0)
  next
}
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

loads(op) && base(ops) == nptr {
  order_loads++
  if (op !~ /^(ld|lduw|ldsw)$/ || dest(ops) ~ /^%f/) fail("reads n other than as a word: " $0)
}
loads(op) && base(ops) == xptr {
  arg_loads++
  if (op != "ld" || dest(ops) !~ /^%f/) fail("reads x other than as a single: " $0)
}
loads(op) && on_stack(ops) {
  # 32-bit: each word of the slot the widened double was stored to, once.
  w = wide32 && slot_at != "" ? offset(ops) - slot_at : -1
  if (w != 0 && w != 4 || w in word) fail("reads the stack other than the double passed to yn: " $0)
  else word[w] = dest(ops)
}
loads(op) && base(ops) != nptr && base(ops) != xptr && !on_stack(ops) {
  fail("reads memory other than n, x and the stack: " $0)
}
stores(op) {
  if (wide32 && op == "std" && on_stack(ops) && src(ops) == wide && slot_at == "") slot_at = offset(ops)
  else fail("stores to memory: " $0)
}
op == "fstod" { widened++; wide = dest(ops) }
op == "fmovd" && src(ops) == wide { wide = dest(ops) }
op ~ /^f(dto|sto|qto)[sidxq]$/ && op != "fstod" { fail("narrows or truncates: " $0) }
# Between the hook and yn: loads, the widening, moves and n's sign extension.
!(loads(op) || stores(op) || op ~ /^(fstod|fmovs|fmovd|mov|sra|nop)$/) {
  fail("runs \"" $0 "\" before yn")
}

END {
  check_counts()
  if (!wide32 && widened == 1 && wide != "%f2") fail("passes the widened x in " wide ", not %d2")
  # The high word (at the slot's address, big-endian) goes first: %o1:%o2,
  # which a tail call fills as %i1:%i2 before the restore.
  bank = tail ? "%i" : "%o"
  if (wide32 && !(word[0] == bank "1" && word[4] == bank "2"))
    fail("passes the widened x to yn in " word[0] ":" word[4] ", not " bank "1:" bank "2 from one stack slot")
  check_way_out()
  verdict("hook first, one load of each argument, one fstod" (wide32 ? ", passed through one stack slot" : "") ", nothing after yn but " (tail ? "the tail call's restore" : "returning"))
}
