# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit PA-RISC Linux (hppa), PIC. n's address arrives in r26 (arg0), x's
# in r25 (arg1); the stack grows upward, so the frame is allocated by
# moving sp up (stw,ma or ldo) and saved registers lie below it. The
# instruction in a branch's delay slot runs before the branch's target, so
# it is checked with what comes before. -pg: the hook _mcount takes the
# caller's return address in r26 and the function's own address in r25
# (b,l to the next instruction but one, then depwi clearing the privilege
# bits), and may change every caller-saved register, so both addresses are
# kept in callee-saved registers (r3-r18) before it, as is the PIC register
# r19. Then x is loaded as a single by fldw and widened by fcnvff,sgl,dbl;
# yn gets n's value in r26 and the double in fr7. After the call only saved
# registers are reloaded, the frame released and bv r0(rp) returns.

# Base register and displacement of a "disp(base)" operand.
function base(ops) { return match(ops, /-?[0-9a-f]*\([a-z0-9]+\)/) ? substr(ops, index(substr(ops, RSTART), "(") + RSTART, RLENGTH - index(substr(ops, RSTART), "(") - 1) : "" }
function disp(ops) { return match(ops, /-?[0-9a-f]*\(/) ? substr(ops, RSTART, RLENGTH - 1) : "" }
function last(ops) { sub(/^.*,/, "", ops); return ops }
function first(ops) { sub(/,.*$/, "", ops); return ops }
function jumps(op) {
  return op ~ /^(b|bl|be|ble|bv|bve|blr|bb|comb|comib|addb|addib|movb|movib|cmpb|cmpib)([,.]|$)/
}
function loads(op) { return op ~ /^f?ld[a-z]*([,.]|$)/ && op !~ /^(ldo|ldil)([,.]|$)/ }
function stores(op) { return op ~ /^f?st[a-z]*([,.]|$)/ }
function callee_saved(r) { return r ~ /^r([3-9]|1[0-8])$/ }
function saved(r) { return callee_saved(r) || r ~ /^(rp|r19|fr(1[2-9]|2[01]))$/ }
function call_of(s) { return op ~ /^b,?l$/ && last(ops) == "rp" && sym($0) == s }
# What _mcount and yn may change: the caller-saved registers.
function clobber(    r) {
  for (r in role) if (!callee_saved(r) && r !~ /^fr(1[2-9]|2[01])$/) delete role[r]
}

BEGIN { role["r26"] = "n"; role["r25"] = "x"; role["rp"] = "ra" }

{
  n++; op = $1; ops = $2
  through = loads(op) ? role[base(ops)] : ""
  source = role[first(ops)]
  # Registers written: the last operand, but for stores and branches other
  # than a branch's link register.
  if (!stores(op) && (!jumps(op) || op ~ /^b,?l$/) && ops != "") {
    w = last(ops); value = ""
    if (op == "copy") value = source
    if (through == "n" || through == "x") value = through "val"
    # The function's own address, for the hook: the return point of a b,l
    # with no target symbol, its privilege bits cleared.
    if (op ~ /^b,?l$/ && sym($0) == "" && w == "r25") value = "pc"
    if (op == "depwi" && ops == "0,31,2,r25" && role["r25"] == "pc") value = "self"
    delete role[w]
    if (value != "") role[w] = value
  }
}

# Up to the hook's delay slot: saving registers, allocating the frame,
# keeping the two addresses and r19, the hook's own arguments.
!hook {
  if (call_of("_mcount") && !hooking) { hooking = n; next }
  if (!(stores(op) && base(ops) == "sp" && saved(first(ops)) ||
        op == "ldo" && ops ~ /^[0-9a-f]+\(sp\),sp$/ ||
        op == "copy" && (callee_saved(last(ops)) || ops == "rp,r26") ||
        op ~ /^b,?l$/ && sym($0) == "" && last(ops) == "r25" && !hooking ||
        op == "depwi" && ops == "0,31,2,r25" || op == "nop"))
    fail("runs \"" $0 "\" before the profiler hook")
  if (hooking && n == hooking + 1) {
    hook = n
    if (role["r26"] != "ra" || role["r25"] != "self")
      fail("calls the hook without the return address in r26 and the function's address in r25")
    clobber()
  }
  next
}

# After the call of yn and its delay slot: what yn is given, then only
# reloading saved registers and releasing the frame up to bv r0(rp), its
# delay slot, and padding.
called && n == called + 2 { given() }
called && n >= called + 2 {
  if (returned && n > returned + 1) {
    if (op != "nop") fail("runs \"" $0 "\" after yn")
  } else if (!returned && op ~ /^bv(,n)?$/ && ops == "r0(rp)") returned = n
  else if (!(loads(op) && base(ops) == "sp" && saved(last(ops)) && op ~ /^f?ld[wd]([,.]|$)/ ||
             op == "ldo" && ops ~ /^-[0-9a-f]+\(sp\),sp$/ || op == "nop"))
    fail("runs \"" $0 "\" after yn")
  next
}
function given() {
  if (role["r26"] != "nval" || role["fr7"] != "wide")
    fail("calls yn without n's value in r26 and the widened x in fr7")
}

jumps(op) {
  if (call_of("yn") && !called) called = n
  else fail("calls or branches after the hook: " $0)
  next
}
sym($0) != "" { fail("refers to " sym($0) ": " $0) }

loads(op) && through == "n" {
  order_loads++
  if (op != "ldw" || disp(ops) != "0" || last(ops) ~ /^fr/) fail("reads n other than as a word: " $0)
  next
}
loads(op) && through == "x" {
  arg_loads++
  if (op != "fldw" || disp(ops) != "0" || last(ops) !~ /^fr/) fail("reads x other than as a single: " $0)
  next
}
loads(op) { fail("reads through an address other than n's or x's: " $0); next }
stores(op) { fail("stores to memory: " $0); next }
op == "fcnvff,sgl,dbl" {
  widened++
  if (source != "xval") fail("widens something other than x: " $0)
  else role[last(ops)] = "wide"
  next
}
op ~ /^fcnv/ { fail("narrows, truncates or converts: " $0); next }
# Between the hook and yn: the loads, the widening, register copies (r19
# back from where it was kept).
!(op == "copy" || op == "nop") { fail("runs \"" $0 "\" before yn") }

END {
  if (called && n == called + 1) given()
  check_counts()
  check_way_out()
  verdict("hook first with the function's address, one load of each argument, one fcnvff,sgl,dbl, nothing after yn but restoring registers and returning")
}
