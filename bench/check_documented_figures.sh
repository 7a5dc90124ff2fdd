#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The figures of docs/measurements.md's "Cost per call" that no timing
# decides: each class's target in the table of timings, against the target
# the benchmark's summary judges it by (a short run, whose verdicts do not
# count), and the bound on the instructions added that
# perf.instructions_added holds x86-64 to (BOUND, or none where this
# build has no bound).
#
# usage: check_documented_figures.sh DOC BENCH BOUND
set -u
doc=$1 bench=$2 bound=$3
tables=$(dirname "$0")/../tests/docs/table.awk
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

"$bench" --benchmark_repetitions=2 --benchmark_min_time=0.001 > "$work/out" 2>&1
ran=$?
[ $ran -eq 0 ] || { cat "$work/out"; echo "FAIL: the benchmark exited $ran"; exit 1; }
# CLASS TARGET, as the summary names them: "small orders 1.03".
sed -n 's/^\([a-z]*\)_\([a-z]*\) .* ratio <= \([0-9.]*\): \(met\|MISSED\)$/\1 \2 \3/p' "$work/out" |
  sed 's/ args / arguments /' > "$work/judged"
[ -s "$work/judged" ] || { cat "$work/out"; echo "FAIL: the benchmark's summary gives no targets"; exit 1; }
awk -v section="## Cost per call" -v first=arguments -f "$tables" "$doc" > "$work/table" ||
  { cat "$work/table"; exit 1; }
# The class is what the arguments cell begins with, before its parenthesis.
awk -F '\t' 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "target") c = i; next }
  c {
    cls = $1; sub(/ *\(.*/, "", cls)
    target = $c; sub(/^≤ /, "", target)
    print cls, target
  }' "$work/table" > "$work/documented"
if diff -u --label documented --label 'judged by the benchmark' "$work/documented" "$work/judged"; then
  echo "$doc: the targets are the benchmark's: $(paste -sd ';' "$work/judged" | sed 's/;/; /g')"
else
  echo "FAIL: $doc's targets in the table of timings are not those the benchmark judges by"
  status=1
fi

if [ "$bound" != none ]; then
  if tr -s ' \n' '  ' < "$doc" | grep -q "fails above $bound on x86-64"; then
    echo "$doc: perf.instructions_added fails above $bound on x86-64, as it says"
  else
    grep -n 'fails above' "$doc"
    echo "FAIL: $doc does not say that perf.instructions_added fails above $bound on x86-64"
    status=1
  fi
fi
exit $status
