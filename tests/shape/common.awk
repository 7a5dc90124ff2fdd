# Shared by the per-target rules. Input: one instruction a line,
# "mnemonic operands [@symbol]". The target's rules call fail() and end in
# verdict(), which prints the summary or exits non-zero.

function fail(msg) { print "FAIL: " msg; bad = 1 }

# The symbol a relocation on this instruction names, or "".
function sym(s) { return match(s, /@[^ ]+$/) ? substr(s, RSTART + 1) : "" }

function verdict(summary) {
  if (bad) exit 1
  print "shape: " summary
}
