# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Prints the code block that follows the line "MARKER" in Markdown (as an
# HTML comment, <!-- MARKER -->, before a fenced block: ```sh, ```fortran,
# ```c, ...) or in a manual page (as a comment, .\" MARKER, before an
# .EX/.EE block), each block headed by "# from FILE:LINE". A manual page's
# block is read back from its roff source: the escapes below become the
# characters they print (\e a backslash, for a continued shell line); a
# shell session's command, written "$ \c" and then ".B COMMAND" so that it
# shows in bold, becomes "$ COMMAND"; any other escape or request inside the
# block is an error, so that nothing is run that differs from what the
# reader sees.
#
# With -v on=1, a Markdown block's "<!-- [ci: ]install on CLAUSES -->",
# which says for which releases and architectures it is meant, is printed
# after its head as "# on CLAUSES".
#
# usage: awk -v marker=MARKER -v man=0|1 [-v on=1] -f extract.awk FILE...
function fail(msg) {
  printf "FAIL: %s:%d: %s\n", FILENAME, FNR, msg > "/dev/stderr"
  failed = 1
  exit 1
}
FNR == 1 && state { fail("block not closed") }
state == 0 {
  if ((!man && $0 == "<!-- " marker " -->") || (man && $0 == ".\\\" " marker)) {
    state = 1
    printf "# from %s:%d\n", FILENAME, FNR
  }
  next
}
state == 1 {
  # CI's marker for .ci/debian-release, or the releases an install block is
  # meant for, may stand between the two.
  if (!man && $0 ~ /^<!-- (ci: .*|install on .*) -->$/) {
    if (on && sub(/^<!-- (ci: )?install on /, "")) { sub(/ -->$/, ""); print "# on " $0 }
    next
  }
  if ((!man && $0 ~ /^```[a-z0-9+]+$/) || (man && $0 == ".EX")) { state = 2; next }
  fail("\"" marker "\" is not followed by a " (man ? ".EX block" : "fenced code block"))
}
state == 2 {
  if ((!man && $0 == "```") || (man && $0 == ".EE")) { state = 0; next }
  line = $0
  if (man && prompt) {
    if (line !~ /^\.B /) fail("\"$ \\c\" not followed by .B: " line)
    line = substr(line, 4)
    if (line ~ /^".*"$/) line = substr(line, 2, length(line) - 2)
  } else if (man && line == "$ \\c") {
    prompt = 1
    next
  }
  if (man) {
    if (!prompt && line ~ /^[.']/) fail("a request inside the block: " line)
    gsub(/\\-/, "-", line)
    gsub(/\\&/, "", line)
    gsub(/\\\(aq|\\\[aq\]/, "'", line)
    gsub(/\\\(dq|\\\[dq\]/, "\"", line)
    gsub(/\\\(ti|\\\[ti\]/, "~", line)
    gsub(/\\\(ha|\\\[ha\]/, "^", line)
    gsub(/\\f[BIRP]/, "", line)
    gsub(/\\e/, "\001", line)
    if (line ~ /\\/) fail("an escape this reader does not know: " $0)
    gsub(/\001/, "\\", line)
    if (prompt) line = "$ " line
    prompt = 0
  }
  print line
}
END { if (!failed && state) fail("block not closed") }
