# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Turns objdump's listing of one function (GNU binutils' or llvm-objdump's)
# into one instruction a line, "mnemonic operands [@symbol]": operands with
# no blanks, comments and address annotations dropped, and the symbol the
# instruction refers to appended. That symbol comes from a relocation (an
# object or an archive member) or, in a shared library, from the PLT entry
# or GOT slot it goes through.
#
# awk -v comment=REGEX -v slots=FILE -f hex.awk -f normalize.awk LISTING
# comment: what starts a comment in the target's disassembly.
# slots: "slot ADDRESS SYMBOL" (dynamic relocations), "gp OFFSET(gp)
# SYMBOL" (MIPS GOT entries), "stub ADDRESS SLOT" (PLT call stubs, with
# the slot each jumps through), "got2 ADDRESS OFFSET" (32-bit POWER's call
# stubs, with the slot's offset from the caller's GOT pointer) and "code
# ADDRESS SYMBOL" (unnamed code recognised by what it does) lines; empty
# for an object.


# The symbol an annotation such as <yn@plt>, <mcount@GLIBC_2.2.5>,
# <00000018.plt_call._mcount>, <00008000.got2.plt_pic32.yn>,
# <00000000.plt_pic32.__mcount_internal> or
# <besyn_+0x1a> names, or "" for besyn_ itself (and .besyn_, its code under
# ELFv1), for local labels inside it (<.LVL1+0x2> on RISC-V, <L0^A+0x4> on
# LoongArch) and for
# anonymous targets.
function annotated(s,    name) {
  name = ""
  while (match(s, /<[^<>]*>/)) {
    name = substr(s, RSTART + 1, RLENGTH - 2)
    s = substr(s, RSTART + RLENGTH)
  }
  sub(/^[0-9a-f]+\.(plt_call|(got2\.)?plt_pic32)\./, "", name)
  sub(/[-+]0x[0-9a-f]+$/, "", name)
  sub(/@.*$/, "", name)
  return name ~ /^\.?besyn_$/ || name ~ /^(\*ABS\*|\.L|L0\^A)/ ? "" : name
}

function flush() {
  if (insn != "") print insn (symbol != "" ? " @" symbol : "")
  thunk = symbol == "__x86.get_pc_thunk.bx"
  insn = ""; symbol = ""
}

BEGIN {
  while ((getline line < slots) > 0) {
    split(line, f, " ")
    if (f[1] == "slot") slot[hex(f[2])] = f[3]
    else if (f[1] == "gp") gp[f[2]] = f[3]
    else if (f[1] == "thunk") thunk_at[hex(f[2])] = 1
    else if (f[1] == "stub") stub[hex(f[2])] = hex(f[3])
    else if (f[1] == "plt") plt[hex(f[2]) - hex(f[2]) % 16] = hex(f[3])
    else if (f[1] == "got2") got2[hex(f[2])] = f[3] + 0
    else if (f[1] == "code") code[hex(f[2])] = f[3]
    else if (f[1] == "lit") lit[hex(f[2])] = f[3]
  }
  llvm = 0
}

# An instruction: "  addr:<blanks>mnemonic<blanks>operands".
/^ *[0-9a-f]+:[ \t]/ {
  flush()
  line = $0
  address = hex(substr(line, 1, index(line, ":") - 1))
  text = substr(line, index(line, ":") + 1)
  # SuperH: the word a literal load reads, which objdump shows as a comment.
  if (isa == "sh4") sh_word = match(text, /![ \t]*[0-9a-f]+/) ? hex(substr(text, RSTART + 1)) : ""
  if (text ~ /^ +\t/) llvm = 1
  symbol = annotated(text)
  # An unnamed PLT entry (<.plt+0x10>) is named by the slot it jumps through.
  if (symbol ~ /^\.plt/) {
    symbol = ""
    if (match(text, /(0x)?[0-9a-f]+ *</)) {
      target = hex(substr(text, RSTART, RLENGTH))
      if (target in plt) symbol = slot[plt[target]]
    }
  }
  # A call of i686's PIC thunk, which a stripped library leaves unnamed.
  if (text ~ /^[ \t]*calll?[ \t]/ && match(text, /[0-9a-f]+ </) &&
      hex(substr(text, RSTART, RLENGTH)) in thunk_at)
    symbol = "__x86.get_pc_thunk.bx"
  # An address the annotation names that is a GOT slot (x86-64's
  # "# 3fe8 <...>"): the slot's symbol. A stripped library has no symbol
  # there, and objdump names the address after the last one before it
  # (<besyn_@@Base+0x2ed8>). Likewise a branch to a PLT call stub that a
  # stripped library leaves unnamed (ppc64le's): the symbol of the slot
  # the stub loads.
  if (match(text, /[0-9a-f]+ <[^<>]*>/)) {
    target = hex(substr(text, RSTART, RLENGTH))
    if (target in slot) symbol = slot[target]
    else if (target in stub && stub[target] in slot) symbol = slot[stub[target]]
  }
  sub("[ \t]+(" comment ").*$", "", text)
  gsub(/<[^<>]*>/, "", text)
  sub(/^[ \t]+/, "", text); sub(/[ \t]+$/, "", text)
  op = text; ops = ""
  if (match(text, /[ \t]/)) {
    op = substr(text, 1, RSTART - 1)
    ops = substr(text, RSTART + 1)
    gsub(/[ \t]/, "", ops)
  }
  # llvm-objdump spells AT&T size suffixes that GNU objdump leaves out.
  if (llvm && ops ~ /%/ &&
      op ~ /^(push|pop|call|ret|jmp|lea|add|sub|and|or|xor|cmp|test|mov)[bwlq]$/)
    op = substr(op, 1, length(op) - 1)

  # i686 PIC: the thunk leaves the address of the next instruction in %ebx,
  # to which that instruction adds the distance to the GOT.
  if (thunk && op == "add" && ops ~ /^\$0x[0-9a-f]+,%ebx$/) {
    got = address + hex(substr(ops, 2, index(ops, ",") - 2))
    if (symbol == "") symbol = "_GLOBAL_OFFSET_TABLE_"
  }
  if (symbol == "" && got != "" && match(ops, /-?0x[0-9a-f]+\(%ebx\)/))
    symbol = slot[got + signed_hex(substr(ops, RSTART, RLENGTH - 6))]
  # MIPS: GOT entries are reached at offsets from gp.
  if (symbol == "" && match(ops, /-?[0-9]+\(gp\)$/))
    symbol = gp[substr(ops, RSTART, RLENGTH)]
  # Alpha: gp is the address of "ldah gp,hi(t12)" (the function's entry,
  # in t12) or of "ldah gp,hi(ra)" (just after a call, ra), plus 65536 hi,
  # plus the lo of the "lda gp,lo(gp)" that follows; GOT slots are loaded
  # at offsets from it.
  if (op == "ldah" && match(ops, /^gp,-?[0-9]+\((t12|ra)\)$/))
    alpha_gp = address + 65536 * substr(ops, 4, index(ops, "(") - 4)
  else if (op == "lda" && ops ~ /^gp,-?[0-9]+\(gp\)$/ && alpha_gp != "")
    alpha_gp += substr(ops, 4, index(ops, "(") - 4)
  else if (symbol == "" && alpha_gp != "" && op == "ldq" && match(ops, /,-?[0-9]+\(gp\)$/))
    symbol = slot[alpha_gp + substr(ops, RSTART + 1, RLENGTH - 5)]

  # 32-bit POWER PIC: "bcl 20,31" to the next instruction leaves that
  # instruction's address in the link register, "mflr r30" takes it, and
  # the addis and addi that follow add the distance to the GOT pointer. A
  # call of a stub (got2 lines) goes through the slot at the stub's offset
  # from r30. Any other write of r30 or the link register forgets them.
  if (op == "bcl" && ops ~ /^20,(31|4\*cr7\+so),[0-9a-f]+$/)
    ppc_lr = hex(substr(ops, match(ops, /,[0-9a-f]+$/) + 1)) == address + 4 ? address + 4 : ""
  else if (op ~ /^b.*l[+-]?$/ || op == "mtlr")
    ppc_lr = ""
  if (op == "mflr" && ops == "r30") ppc_got = ppc_lr
  else if (op == "addis" && ops ~ /^r30,r30,-?[0-9]+$/ && ppc_got != "")
    ppc_got += 65536 * substr(ops, 9)
  else if (op == "addi" && ops ~ /^r30,r30,-?[0-9]+$/ && ppc_got != "")
    ppc_got += substr(ops, 9)
  else if (ops ~ /^r30,/ && op !~ /^(st|cmp|tw|dcb)/)
    ppc_got = ""
  if (op == "bl" && ppc_got != "" && (hex(ops) in got2))
    symbol = slot[ppc_got + got2[hex(ops)]]
  # Unnamed code that check_shape.sh recognised by what it does.
  if (op ~ /^bl?$/ && (hex(ops) in code)) symbol = code[hex(ops)]

  if (isa == "sh4") { superh(); next }

  insn = op (ops != "" ? " " ops : "")
  next
}

# SuperH (sh4.awk's input). Constants come from literal pools after the
# code: "mov.l ADDR,rN" loads the word at ADDR (whose relocation, in an
# object, names its symbol: "lit" lines), "mova ADDR,r0" takes ADDR, and
# "add" sums them into the GOT pointer; a GOT slot is read by
# "mov.l @(r0,rM),rN". A call goes through a register: jmp or jsr to the
# address in it, bsrf or braf to the branch's address + 4 + its value (a
# PLT entry: "stub" lines). A delayed branch is written after the
# instruction in its delay slot, which runs first. The pool after a call
# of the profiler hook (which returns to the address "lds r0,pr" set) and
# everything after rts's delay slot are data, and left out.
function superh(    k, o, dst, s, i, t, out) {
  if (sh_skip != "" && (sh_skip == "end" || address != sh_skip)) return
  sh_skip = ""
  k = split(ops, o, ","); dst = o[k]; s = ""
  if (op ~ /^mov\.[lw]$/ && ops ~ /^[0-9a-f]+,r[0-9]+$/) {
    t = hex(o[1])
    s = t in lit ? lit[t] : ""
    sh_sym[dst] = s; sh_val[dst] = sh_word
    if (op == "mov.w" && sh_word != "" && sh_word >= 32768) sh_val[dst] = sh_word + 4294901760
  } else if (op == "mova") {
    sh_val["r0"] = hex(o[1]); sh_sym["r0"] = ""
  } else if (op == "add" && o[1] ~ /^r[0-9]+$/) {
    sh_sym[dst] = sh_sym[o[1]] == "_GLOBAL_OFFSET_TABLE_" || sh_sym[dst] == "_GLOBAL_OFFSET_TABLE_" ? "_GLOBAL_OFFSET_TABLE_" : ""
    sh_val[dst] = sh_val[o[1]] != "" && sh_val[dst] != "" ? (sh_val[o[1]] + sh_val[dst]) % 4294967296 : ""
  } else if (op == "mov.l" && ops ~ /^@\(r0,r[0-9]+\),r[0-9]+$/) {
    i = substr(ops, 6, index(ops, ")") - 6)
    t = sh_val["r0"] != "" && sh_val[i] != "" ? (sh_val["r0"] + sh_val[i]) % 4294967296 : ""
    if (sh_sym["r0"] == "_GLOBAL_OFFSET_TABLE_" && sh_sym[i] !~ /^(_GLOBAL_OFFSET_TABLE_)?$/) s = sh_sym[i]
    else if (t != "" && t in slot) s = slot[t]
    sh_sym[dst] = s; sh_val[dst] = ""
  } else if (op ~ /^(jmp|jsr)$/) {
    s = sh_sym[substr(ops, 2)]
  } else if (op ~ /^(bsrf|braf)$/) {
    s = sh_sym[ops]
    if (s == "" && sh_val[ops] != "") {
      t = (address + 4 + sh_val[ops]) % 4294967296
      s = t in stub && stub[t] in slot ? slot[stub[t]] : t in code ? code[t] : ""
    }
  } else if (op ~ /^(bsr|bra)$/) {
    s = symbol
  } else if (op == "lds" && ops == "r0,pr") {
    sh_pr = sh_val["r0"]
  } else if (dst ~ /^r[0-9]+$/ && op !~ /^(cmp|tst)/) {
    delete sh_val[dst]; delete sh_sym[dst]
  }
  out = op (ops != "" ? " " ops : "") (s != "" ? " @" s : "")
  if (sh_held != "") {
    print out; print sh_held; sh_held = ""
    if (sh_held_op == "rts") sh_skip = "end"
    else if (sh_held_op == "jmp" && sh_pr != "") sh_skip = sh_pr
    sh_pr = ""
  } else if (op ~ /^(jmp|jsr|bsrf|braf|bsr|bra|rts|rte|b[tf]\/s)$/) {
    sh_held = out; sh_held_op = op
  } else print out
}

# A relocation on the instruction above names its symbol. Alpha's types
# have no R_ prefix; its GPDISP (the gp set-up) and LITUSE (a use of a
# loaded address) name sections, not symbols.
/^[ \t]+[0-9a-f]+:[ \t]+(R_[A-Za-z0-9_]+|ELF_LITERAL|HINT|GPREL[A-Z0-9]*|BRADDR|BRSGP)[ \t]/ {
  s = $NF
  sub(/[-+]0x[0-9a-f]+$/, "", s)
  if (s !~ /^\*ABS\*/ && s !~ /^R_/) symbol = s
  next
}

END { flush(); if (sh_held != "") print sh_held }
