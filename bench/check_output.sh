#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# A short run of the benchmark, and its figures checked: for each of yn,
# the baseline forwarder, besyn_ and besyn_nopg and each class of
# arguments, a median in ns, finite and positive, with large orders slower
# than special arguments (yn's work grows with n; a loop that no longer
# calls the function measures nothing); and a summary line per class whose
# yn, base, besyn_ and no-pg columns are those medians, and whose ratio
# (besyn_ / base) and differences are computed from them.
#
# usage: check_output.sh BENCH [BENCHMARK FLAGS...]
set -u
bench=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --benchmark_color=false --benchmark_out="$work/runs.csv" \
  --benchmark_out_format=csv "$@" > "$work/out" 2>&1
status=$?
cat "$work/out"
[ $status -eq 0 ] || { echo "FAIL: the benchmark exited $status"; exit 1; }
[ -s "$work/runs.csv" ] || { echo "FAIL: the benchmark wrote no figures"; exit 1; }

awk -F, '
  FNR == NR {
    if ($1 ~ /^"[a-z_]+\/[a-z_]+_median"$/) {
      name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
      if ($5 != "ns" || !($3 > 0 && $3 < 1e9)) bad = bad " " name "=" $3 $5
      median[name] = $3
    }
    next
  }
  # The summary: class, yn, base, besyn_, no-pg, ratio, added, -pg, target.
  $0 ~ /^(small_orders|large_orders|special_args) / {
    split($0, f, " ")
    summary[f[1]] = 1
    yn = median["yn/" f[1]]; base = median["baseline/" f[1]]
    by = median["besyn_/" f[1]]; np = median["besyn_nopg/" f[1]]
    if (!(yn > 0 && base > 0 && by > 0 && np > 0)) { next }
    # The summary rounds to 2 decimals (the ratio to 3), the figures file
    # to 6 significant digits.
    near(f[1], "yn", f[2], yn, 0.006, yn); near(f[1], "base", f[3], base, 0.006, base)
    near(f[1], "besyn_", f[4], by, 0.006, by); near(f[1], "no-pg", f[5], np, 0.006, np)
    near(f[1], "ratio", f[6], by / base, 0.0006, 1)
    near(f[1], "added", f[7], by - yn, 0.011, by + yn); near(f[1], "-pg", f[8], by - np, 0.011, by + np)
  }
  function near(cls, col, shown, value, slack, scale) {
    d = shown - value
    slack += 1e-5 * scale
    if (shown !~ /^-?[0-9]+\.[0-9]+$/ || d > slack || d < -slack) {
      printf "FAIL: summary of %s: %s is %s, the medians give %.4f\n", cls, col, shown, value
      failed = 1
    }
  }
  END {
    split("yn baseline besyn_ besyn_nopg", fns, " ")
    split("small_orders large_orders special_args", classes, " ")
    for (i = 1; i <= 4; i++) {
      for (j = 1; j <= 3; j++)
        if (!((fns[i] "/" classes[j]) in median)) {
          printf "FAIL: no median of %s/%s\n", fns[i], classes[j]; failed = 1
        }
      if (median[fns[i] "/large_orders"] <= median[fns[i] "/special_args"]) {
        printf "FAIL: %s takes %s ns for large orders, %s ns for special arguments\n",
          fns[i], median[fns[i] "/large_orders"], median[fns[i] "/special_args"]
        failed = 1
      }
      if (i <= 3 && !(classes[i] in summary)) { printf "FAIL: no summary of %s\n", classes[i]; failed = 1 }
    }
    if (bad != "") { printf "FAIL: medians out of range:%s\n", bad; failed = 1 }
    exit failed
  }' "$work/runs.csv" "$work/out" || exit 1
echo "the benchmark measured yn, the baseline, besyn_ and besyn_nopg in every class, and its summary is theirs"
