#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Regenerates the accuracy report with ACCURACY (besyn_accuracy), as many
# arguments per band as the committed REPORT (docs/accuracy.md) says, and
# requires the two to be the same, byte for byte. A report of another
# glibc or MPFR than this machine's is not compared: reported as not run.
#
# usage: check_committed_report.sh ACCURACY REPORT
set -eu
accuracy=$1 report=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "MPFR 4.2.0", "glibc 2.36", "1024 arguments per band"
versions() { grep -o 'MPFR [0-9.]*[0-9]\|glibc [0-9.]*[0-9]' "$1" | sort -u | tr '\n' ' '; }
samples=$(sed -n 's/.* \([0-9][0-9]*\) arguments per band.*/\1/p' "$report" | head -n 1)
[ -n "$samples" ] || { echo "FAIL: $report says no number of arguments per band"; exit 1; }
echo "regenerating $report with $samples arguments per band"
"$accuracy" --samples "$samples" "$work/accuracy.md" "$work/accuracy.dat" > "$work/log" 2>&1 ||
  { cat "$work/log"; echo "FAIL: $accuracy fails"; exit 1; }
committed=$(versions "$report") here=$(versions "$work/accuracy.md")
if [ "$committed" != "$here" ]; then
  echo "not run: $report is of ${committed}; this machine has $here"
  exit 77
fi
if ! diff -u --label committed --label regenerated "$report" "$work/accuracy.md"; then
  echo "FAIL: $report is not what the accuracy tool reports here (- committed, + regenerated)"
  exit 1
fi
echo "as committed: $report, regenerated ($here)"
