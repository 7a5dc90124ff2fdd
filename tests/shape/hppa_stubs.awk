# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# hppa's import stubs in a shared library's .text, from objdump -d:
#   addil L%hi,r19,r1; ldo lo(r1),r22; ldw 0(r22),r21; bv r0(r21)
# Prints "stub ADDRESS SLOT" for each, SLOT = pltgot + hi + lo (hex), the
# function descriptor it jumps through; r19 holds PLTGOT's address.
#
# awk -v pltgot=0xADDRESS -f hex.awk -f hppa_stubs.awk LISTING

/^ *[0-9a-f]+:[ \t]/ {
  a = $1; sub(/:$/, "", a)
  if ($2 == "addil" && $3 ~ /^L%-?[0-9a-f]+,r19,r1$/) {
    start = a; hi = $3; sub(/^L%/, "", hi); sub(/,.*/, "", hi); step = 1; next
  }
  if (step == 1 && $2 == "ldo" && $3 ~ /^-?[0-9a-f]+\(r1\),r22$/) {
    lo = $3; sub(/\(.*/, "", lo); step = 2; next
  }
  if (step == 2 && $2 == "ldw" && $3 == "0(r22),r21") { step = 3; next }
  if (step == 3 && $2 == "bv" && $3 == "r0(r21)")
    printf "stub %s %x\n", start, hex(pltgot) + signed_hex(hi) + signed_hex(lo)
  step = 0
}
