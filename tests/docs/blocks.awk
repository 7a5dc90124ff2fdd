# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Every code block of the documents is either run by a test or marked as
# not meant to be run, with the reason: the line before a fenced block of
# Markdown, or before a manual page's .EX, is "<!-- run by tests/DIR: NAME -->"
# (".\" run by tests/DIR: NAME"), naming a block that a registered test
# runs, one of KNOWN ("tests/DIR: NAME" entries, |-separated), or
# "<!-- not run: REASON -->" (".\" not run: REASON"). CI's own marker
# ("<!-- ci: ... -->", read by .ci/debian-release), or the releases an
# install block is meant for ("<!-- install on ... -->"), may stand between
# the two.
#
# usage: awk -v known=LIST -f blocks.awk FILE...
BEGIN { n = split(known, k, "|"); for (i = 1; i <= n; i++) runner[k[i]] = 1 }
function check(prev,    m) {
  blocks++
  m = prev
  if (man) { if (!sub(/^\.\\" /, "", m)) m = "" }
  else if (!sub(/^<!-- /, "", m) || !sub(/ -->$/, "", m)) m = ""
  if (m ~ /^not run: ./) { excerpts++; return }
  if (m ~ /^run by /) {
    sub(/^run by /, "", m)
    if (m in runner) { run++; return }
    printf "FAIL: %s:%d: no test runs the block it is marked for: %s\n", FILENAME, FNR, prev
  } else {
    printf "FAIL: %s:%d: a code block that is neither marked \"run by tests/DIR: NAME\" nor \"not run: REASON\" (the line before: %s)\n", FILENAME, FNR, prev
  }
  failed = 1
}
FNR == 1 { man = FILENAME ~ /\.[1-9]$/; fenced = 0; prev = "" }
!man && /^```/ { if (!fenced) check(prev); fenced = !fenced }
man && /^\.EX/ { check(prev) }
!man && /^<!-- (ci: .*|install on .*) -->$/ { next }
{ prev = $0 }
END {
  if (!blocks) { print "FAIL: no code blocks found"; exit 1 }
  if (failed) exit 1
  printf "%d code blocks: %d run by tests, %d marked as not run\n", blocks, run, excerpts
}
