#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# --check must not pass on classes it has no medians for, and says so by
# its own exit status, 3, which no timing changes. Runs the benchmark on
# the special arguments alone and checks that --check exits 3 naming the
# two classes that were not measured, while the same run without --check
# exits 0 with the measured class in its summary (its verdict, met or
# missed, counts only with --check); and that --check with every class
# run does not exit 3 (it exits 0 or 1, as the timings fall).
#
# usage: check_unmeasured.sh BENCH
set -u
bench=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run="--benchmark_filter=/special_args$ --benchmark_repetitions=2 --benchmark_min_time=0.001"

# shellcheck disable=SC2086 # $run is a list of flags
"$bench" $run > "$work/plain" 2>&1
plain=$?
# shellcheck disable=SC2086
"$bench" --check $run > "$work/check" 2>&1
check=$?

status=0
if [ "$plain" -ne 0 ] || ! grep -Eq '^special_args .* ratio <= [0-9.]+: (met|MISSED)$' "$work/plain"; then
  echo "FAIL: the run without --check exited $plain or has no summary of special_args:"
  cat "$work/plain"
  status=1
fi
for cls in small_orders large_orders; do
  grep -q "^$cls  *no median of yn baseline besyn_ besyn_nopg: MISSED$" "$work/check" || {
    echo "FAIL: --check does not report $cls as not measured"
    status=1
  }
done
if [ "$check" -ne 3 ]; then
  echo "FAIL: --check exited $check, expected 3, with two classes not measured"
  status=1
fi
"$bench" --check --benchmark_repetitions=2 --benchmark_min_time=0.001 > "$work/all" 2>&1
all=$?
if [ "$all" -ne 0 ] && [ "$all" -ne 1 ]; then
  cat "$work/all"
  echo "FAIL: --check exited $all with every class measured, expected 0 or 1 (met or missed)"
  status=1
fi

[ $status -eq 0 ] || cat "$work/check"
[ $status -ne 0 ] || echo "--check exits 3 on the classes it did not measure, and not with every class measured"
exit $status
