# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Alpha Linux, PIC. n's address arrives in a0, x's in a1. The function
# first sets up gp from its own address (t12: ldah/lda), then calls the
# hook as "ldq at,_mcount(gp); jsr at,(at)": _mcount keeps every argument
# register. Saving ra and other callee-saved registers on the stack may
# follow it. x is loaded as a single by lds and widened by cvtst (with /s
# and a trapb after it, for IEEE software completion); yn gets n's value
# in a0 and the double in $f17, and is called through t12 loaded from its
# GOT slot ("ldq t12,yn(gp)"), or jumped to. After the call gp is set up
# again from ra, saved registers are reloaded, the stack released, and ret
# returns; then only padding.

function base(ops) { return match(ops, /\([a-z0-9$]+\)/) ? substr(ops, RSTART + 1, RLENGTH - 2) : "" }
function disp(ops) { return match(ops, /,-?[0-9]+\(/) ? substr(ops, RSTART + 1, RLENGTH - 2) + 0 : "none" }
function first(ops) { sub(/,.*$/, "", ops); return ops }
function last(ops) { sub(/^.*,/, "", ops); return ops }
function loads(op) { return op ~ /^ld[bwlqstgf](_[lu])?$/ || op ~ /^ldq_u$/ }
function stores(op) { return op ~ /^st[bwlqstgf](_[lc])?$/ || op ~ /^stq_u$/ }
function jumps(op) { return op ~ /^(jsr|jmp|ret|jsr_coroutine|br|bsr|b(eq|ne|lt|le|gt|ge|lbc|lbs)|fb(eq|ne|lt|le|gt|ge))$/ }
function saved(r) { return r ~ /^(ra|fp|s[0-6]|\$f([2-9]))$/ }
function padding(insn) { return insn ~ /^(nop|unop|fnop)$/ }
# The register an instruction writes: a load's (and lda's) first operand,
# an operate instruction's last.
function written(op, ops) {
  if (stores(op) || op ~ /^(trapb|excb|mb|wmb|nop|unop|fnop|ret|jmp|br|b[a-z]+|fb[a-z]+)$/) return ""
  if (loads(op) || op ~ /^(lda|ldah|jsr|bsr)$/) return first(ops)
  return last(ops)
}

BEGIN { role["a0"] = "n"; role["a1"] = "x" }

{
  n++; op = $1; ops = $2
  through = loads(op) ? role[base(ops)] : ""
  source = role[first(ops)]
  callee = role[base(ops)]
  w = written(op, ops)
  if (w != "") {
    delete role[w]
    if (op ~ /^(mov|fmov)$/ && source != "") role[w] = source
    if (op == "ldq" && base(ops) == "gp" && sym($0) != "") role[w] = "@" sym($0)
  }
}

# gp's set-up from the function's address, and the hook.
!hook {
  if (op == "jsr" && ops ~ /^at,\(at\)/ && callee == "@_mcount") { hook = n; next }
  if (!(op == "ldah" && ops ~ /^gp,-?[0-9]+\(t12\)$/ || op == "lda" && ops ~ /^gp,-?[0-9]+\(gp\)$/ ||
        op == "ldq" && ops ~ /^at,/ && sym($0) == "_mcount" ||
        op == "lda" && ops ~ /^sp,-[0-9]+\(sp\)$/ ||
        stores(op) && base(ops) == "sp" && saved(first(ops)) || padding(op)))
    fail("runs \"" $0 "\" before the profiler hook")
  next
}

# After yn: gp again from ra, reloading saved registers, releasing the
# stack, ret; after that (or a tail jump) only padding.
called {
  if (returned || tail) {
    if (!padding(op)) fail("runs \"" $0 "\" after yn")
  } else if (op == "ret" && ops ~ /^(zero,\(ra\)(,1)?)?$/) returned = n
  else if (!(op == "ldah" && ops ~ /^gp,-?[0-9]+\(ra\)$/ || op == "lda" && ops ~ /^gp,-?[0-9]+\(gp\)$/ ||
             loads(op) && base(ops) == "sp" && saved(first(ops)) ||
             op == "lda" && ops ~ /^sp,[0-9]+\(sp\)$/ || padding(op)))
    fail("runs \"" $0 "\" after yn")
  next
}

jumps(op) {
  if (op ~ /^(jsr|jmp)$/ && ops ~ /\(t12\)/ && callee == "@yn" && !called) {
    called = n; tail = op == "jmp"
    if (role["a0"] != "nval" || role["$f17"] != "wide")
      fail("calls yn without n's value in a0 and the widened x in $f17: " $0)
  } else fail("calls or branches after the hook: " $0)
  next
}
op == "ldq" && base(ops) == "gp" && first(ops) == "t12" && sym($0) == "yn" { next }
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

loads(op) && through == "n" {
  order_loads++
  if (op != "ldl" || disp(ops) != 0) fail("reads n other than as a longword: " $0)
  else role[first(ops)] = "nval"
  next
}
loads(op) && through == "x" {
  arg_loads++
  if (op != "lds" || disp(ops) != 0) fail("reads x other than as a single: " $0)
  else role[first(ops)] = "xval"
  next
}
loads(op) { fail("reads through an address other than n's or x's: " $0); next }
stores(op) && base(ops) == "sp" && saved(first(ops)) { next }
stores(op) { fail("stores to memory: " $0); next }
op ~ /^cvtst(\/s)?$/ {
  widened++
  if (source != "xval") fail("widens something other than x: " $0)
  else role[last(ops)] = "wide"
  next
}
op ~ /^cvt/ { fail("narrows, truncates or converts: " $0); next }
# Between the hook and yn: the loads, the widening, its trap barrier,
# register moves, the stack slot for ra.
!(op ~ /^(mov|fmov|trapb)$/ || op == "lda" && ops ~ /^sp,-[0-9]+\(sp\)$/ || padding(op)) {
  fail("runs \"" $0 "\" before yn")
}

END {
  check_counts()
  check_way_out()
  verdict("gp, then the hook through at, one load of each argument, one cvtst, nothing after yn but " (tail ? "the tail jump" : "restoring registers and returning"))
}
