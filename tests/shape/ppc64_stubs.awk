# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit POWER's PLT call stubs in a shared library's .text, from
# objdump -d, which a stripped library leaves unnamed: "std r2,24(r1)"
# (ELFv2; 40(r1) for ELFv1), "addis R,r2,HI" (R r12 or r11, or none),
# "ld r12,LO(R or r2)", "mtctr r12" loads the slot at the TOC base
# (.got + 0x8000) + HI * 65536 + LO. Prints "stub ADDRESS SLOT" (hex) for
# each.
#
# awk -v got=ADDRESS -f hex.awk -f ppc64_stubs.awk LISTING

/^ *[0-9a-f]+:/ {
  a = $1; sub(/:$/, "", a); op = $2; ops = $3
  if (op == "std" && ops ~ /^r2,(24|40)\(r1\)$/) { at = a; hi = 0; base = "r2"; n = 1; next }
  if (n == 1 && op == "addis" && ops ~ /^r1[12],r2,-?[0-9]+$/) {
    split(ops, f, ","); base = f[1]; hi = f[3]; n = 2; next
  }
  if (n >= 1 && op == "ld" && ops ~ /^r12,-?[0-9]+\(r[0-9]+\)$/) {
    lo = ops; sub(/^r12,/, "", lo); r = lo; sub(/\(.*/, "", lo); sub(/.*\(/, "", r); sub(/\)/, "", r)
    if (r == base) { slot = hex(got) + 32768 + hi * 65536 + lo; n = 3; next }
  }
  if (n == 3 && op == "mtctr" && ops == "r12") printf "stub %s %x\n", at, slot
  n = 0
}
