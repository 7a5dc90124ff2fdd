#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Counts, with callgrind, the instructions executed per call by yn called
# directly, by besyn_ (the shipped archive's object, profiling off) and by
# the same forwarder built without -pg, for the same arguments, and prints
# what besyn_ adds per call, the share of -pg (the hook call and the frame
# it needs) and the share of the hook itself (mcount, inclusive). With
# MAX_ADDED, fails when besyn_ adds more than that to any class.
#
# usage: count_instructions.sh VALGRIND DRIVER [MAX_ADDED]
set -eu
valgrind=$1 driver=$2 max=${3:-}
annotate=$(dirname "$(command -v "$valgrind")")/callgrind_annotate
rounds=4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions executed inside run_calls, whatever it calls.
count() {
  "$valgrind" --tool=callgrind --toggle-collect=run_calls \
    --callgrind-out-file="$work/out" "$driver" "$1" "$2" "$rounds" > "$work/calls" 2>"$work/log" ||
    { cat "$work/log"; exit 1; }
  awk '/^(summary|totals):/ { print $2; exit }' "$work/out"
}

# Inclusive instructions of the profiler hook in the last run, 0 if none.
hook_cost() {
  "$annotate" --inclusive=yes --threshold=100 "$work/out" 2>/dev/null |
    awk '$NF ~ /^\[.*libc/ && $(NF - 1) ~ /:_?mcount$/ { gsub(",", "", $1); print $1; found = 1 }
         END { if (!found) print 0 }'
}

status=0
printf '%-14s %7s %9s %9s %9s %7s %7s %7s\n' class calls yn besyn_ no-pg added -pg mcount
for cls in small_orders large_orders special_args; do
  yn=$(count yn "$cls")
  np=$(count besyn_nopg "$cls")
  by=$(count besyn_ "$cls")
  mc=$(hook_cost)
  calls=$(awk '{ print $1 }' "$work/calls")
  awk -v c="$calls" -v yn="$yn" -v by="$by" -v np="$np" -v mc="$mc" -v cls="$cls" 'BEGIN {
    printf "%-14s %7d %9.1f %9.1f %9.1f %7.1f %7.1f %7.1f\n", cls, c,
      yn / c, by / c, np / c, (by - yn) / c, (by - np) / c, mc / c }'
  if [ -n "$max" ] && [ $((by - yn)) -gt $((max * calls)) ]; then
    echo "FAIL: besyn_ adds more than $max instructions per call to $cls"
    status=1
  fi
done
echo "instructions per call; added = besyn_ - yn; -pg = besyn_ - the forwarder"
echo "built without -pg; mcount = the hook's own instructions, inclusive"
exit $status
