# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Compares what special_values.c measured (the first file) with README.md's
# table of special values (the second) and the manual page's ERRORS as man
# renders them in ASCII (the third). Each row of a document names its class
# of arguments; the texts below say which measured arguments each covers.
# A row's result is "V" or "V (W for COND)", COND being "odd negative n" or
# "n = -1": W is the result for the arguments that COND holds for. Every
# class must have a row in each document, and every row a class.
#
# usage: awk -f special_values.awk MEASURED README.md MAN.txt
function fail(msg) { print "FAIL: " msg; failed = 1 }
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
function norm(s) {
  gsub(/−/, "-", s); gsub(/`/, "", s); gsub(/\*\*/, "", s); gsub(/\+\/-/, "+-", s)
  gsub(/[ \t]+/, " ", s)
  return trim(s)
}
function value(s) {
  s = trim(s)
  if (s ~ /^-(inf|HUGE_VAL)$/) return "-inf"
  if (s ~ /^\+(inf|HUGE_VAL)$/) return "+inf"
  if (s == "+0" || s == "-0") return s
  if (s ~ /^(a )?quiet NaN$/) return "qnan"
  if (s ~ /^(a )?NaN$/) return "nan"
  if (s ~ /^Y_n\(x\)(, finite)?$/) return "finite"
  return "?" s
}
# The expected outcome of row ROW of document DOC: result text, errno text,
# flags text.
function expect(doc, row, result, err, fl,    m, alt, cond, names, i, k, list) {
  if (!(row in classes)) { fail(doc ": a row for no class of arguments: " row); return }
  if ((doc, row) in seen) { fail(doc ": two rows for " row); return }
  seen[doc, row] = 1
  result = norm(result)
  alt = ""; cond = ""
  if (match(result, / \([^()]* for [^()]*\)$/)) {
    m = substr(result, RSTART + 2, RLENGTH - 3)
    result = substr(result, 1, RSTART - 1)
    alt = value(substr(m, 1, index(m, " for ") - 1))
    cond = substr(m, index(m, " for ") + 5)
    if (cond != "odd negative n" && cond != "n = -1") fail(doc ", " row ": a condition this test does not know: " cond)
  }
  main[doc, row] = value(result); other[doc, row] = alt; when[doc, row] = cond
  err = norm(err)
  if (err ~ /unchanged/) err = "-"
  else if (match(err, /E[A-Z]+/)) err = substr(err, RSTART, RLENGTH)
  else err = "?" err
  errs[doc, row] = err
  # Flags one processor's yn raises besides: "(on PROCESSOR: FLAGS)".
  if (match(fl, /\(on [a-z0-9_]+: [^()]*\)/)) {
    m = substr(fl, RSTART + 4, RLENGTH - 5)
    fl = substr(fl, 1, RSTART - 1) substr(fl, RSTART + RLENGTH)
    if (substr(m, 1, index(m, ":") - 1) == processor) fl = fl " " substr(m, index(m, ":") + 1)
  }
  list = ""
  k = split("FE_DIVBYZERO FE_INEXACT FE_INVALID FE_OVERFLOW FE_UNDERFLOW", names, " ")
  for (i = 1; i <= k; i++) if (index(fl, names[i])) list = list (list == "" ? "" : ",") names[i]
  if (list == "" && fl !~ /none|no flag/) list = "?" fl
  flagset[doc, row] = list == "" ? "none" : list
}
# The flags of LIST (comma-separated, or none) that KEPT has too.
function kept(list, keep,    names, k, j, out) {
  out = ""
  k = split(list, names, ",")
  for (j = 1; j <= k; j++)
    if (index("," keep ",", "," names[j] ",")) out = out (out == "" ? "" : ",") names[j]
  return out == "" ? "none" : out
}
FNR == 1 { file++ }
file == 1 { classes[$1] = 1; measured[++cases] = $0; next }
# README.md: the table under "What yn gives".
file == 2 && /^## / { intable = ($0 ~ /^## What `yn` gives/) ; next }
file == 2 && intable && /^\| / && !/^\| x \|/ && !/^\|---/ {
  n = split($0, cell, "|")
  key = norm(cell[2])
  row = key == "+0 or -0" ? "pole" : key == "x < 0, -inf" ? "domain" : \
    key == "+inf" ? "pinf" : key == "quiet NaN" ? "qnan" : key == "signalling NaN" ? "snan" : \
    key == "result too large, e.g. n = 300, x = 1e-10" ? "overflow" : \
    key == "n = ±1, x = 2^p with p ≤ -54 (subnormals included)" ? "tiny" : \
    key == "any other finite result" ? "other" : key
  expect("README.md", row, cell[3], cell[4], cell[5])
  next
}
# The manual page, rendered: under ERRORS, each tag at the section's indent
# (which differs between groff versions) and its text indented further, up
# to the next paragraph at the tag's indent.
file == 3 && /^[A-Z]/ { inerrors = ($0 == "ERRORS"); indent = 0; next }
file == 3 && inerrors && NF {
  match($0, /^ */)
  if (!indent) indent = RLENGTH
}
file == 3 && inerrors && NF && RLENGTH == indent {
  flush()
  key = norm($0)
  tag = key == "x is +0 or -0 (pole error)" ? "pole" : \
    key == "x is negative or -inf (domain error)" ? "domain" : \
    key == "x is +inf" ? "pinf" : key == "x is a quiet NaN" ? "qnan" : \
    key == "x is a signalling NaN" ? "snan" : \
    key == "The result overflows (range error), for example n = 300, x = 1e-10" ? "overflow" : \
    key == "n = +-1 and x = 2^p with p <= -54, subnormals included" ? "tiny" : \
    key == "Any other argument" ? "other" : ""
  body = ""
  next
}
file == 3 && inerrors && NF && RLENGTH > indent { body = body " " $0; next }
function flush(    result, err) {
  if (tag == "" || body == "") return
  body = norm(body)
  result = body; sub(/^The result is /, "", result); sub(/;.*/, "", result)
  err = body; sub(/.*errno is /, "", err); sub(/[;:].*/, "", err)
  expect("besyn.3", tag, result, err, body)
  tag = ""
}
END {
  flush()
  if (!cases) fail("nothing was measured")
  for (c in classes)
    for (d = 1; d <= 2; d++) {
      doc = d == 1 ? "README.md" : "besyn.3"
      if (!((doc, c) in seen)) fail(doc ": no row for the arguments of class " c)
    }
  for (i = 1; i <= cases; i++) {
    split(measured[i], f, " ")
    row = f[1]; n = f[2]
    for (d = 1; d <= 2; d++) {
      doc = d == 1 ? "README.md" : "besyn.3"
      if (!((doc, row) in seen)) continue
      v = main[doc, row]
      if ((when[doc, row] == "odd negative n" && n < 0 && n % 2) || (when[doc, row] == "n = -1" && n == -1))
        v = other[doc, row]
      ok = v == f[4] || (v == "nan" && (f[4] == "nan" || f[4] == "snan")) || (v == "qnan" && f[4] == "nan")
      # The flags, documented and measured, of those that this machine's
      # arithmetic keeps: another may show or not (yn raising it itself).
      want = kept(flagset[doc, row], f[7]); got = kept(f[6], f[7])
      if (want != flagset[doc, row] || got != f[6]) unkept = 1
      if (!ok || errs[doc, row] != f[5] || want != got) {
        fail(sprintf("%s, row %s, n = %s, x = %s: the document says %s, errno %s, %s; measured %s, errno %s, %s",
          doc, row, n, f[3], v, errs[doc, row], flagset[doc, row], f[4], f[5], f[6]))
      }
    }
  }
  if (failed) exit 1
  printf "%d arguments in %d classes: README.md's table and the manual page's ERRORS say what besyn_ gives%s\n", \
    cases, length(classes), unkept ? " (of the flags, those this machine's arithmetic keeps: " f[7] ")" : ""
}
