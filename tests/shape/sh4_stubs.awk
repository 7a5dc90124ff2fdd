# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# SuperH's PLT entries, which a stripped library leaves unnamed: each
# starts "mov.l LITERAL,r0 ! OFF", "mov.l @(r0,r12),r0" and jumps through
# the GOT slot at OFF from the GOT pointer in r12 (PLTGOT). Prints
# "stub ENTRY SLOT" for normalize.awk.
#
# objdump -d -j .plt LIB | awk -v pltgot=ADDRESS -f hex.awk -f sh4_stubs.awk

/^ *[0-9a-f]+:/ {
  a = $1; sub(/:$/, "", a)
  if (off != "" && $2 == "mov.l" && $3 == "@(r0,r12),r0")
    printf "stub %s %x\n", at, hex(pltgot) + hex(off)
  off = ""
  if ($2 == "mov.l" && $0 ~ /,r0[ \t]+! [0-9a-f]+/) { at = a; off = $0; sub(/.*! /, "", off) }
}
