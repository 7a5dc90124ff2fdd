# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Hexadecimal numbers as objdump and readelf print them, for the scripts of
# the shape check: awk -f hex.awk -f SCRIPT.awk.

# The value of hex digits, after leading blanks and an optional 0x; reading
# stops at the first character that is no hex digit.
function hex(s,    i, c, v) {
  s = tolower(s); sub(/^[ \t]*(0x)?/, "", s); v = 0
  for (i = 1; i <= length(s); i++) {
    c = index("0123456789abcdef", substr(s, i, 1))
    if (c == 0) break
    v = v * 16 + c - 1
  }
  return v
}
function signed_hex(s) { return s ~ /^-/ ? -hex(substr(s, 2)) : hex(s) }
