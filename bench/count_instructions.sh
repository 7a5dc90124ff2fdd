#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Counts, with callgrind, the instructions executed per call by yn called
# directly, by besyn_ (the shipped archive's object, profiling off) and by
# the same forwarder built without -pg, for the same arguments, and prints
# what besyn_ adds per call, the share of -pg (the hook call and the frame
# it needs) and the share of the hook itself (one of HOOKS, names between
# spaces, inclusive; by default this machine's hooks in cmake/targets.json).
# With
# MAX_ADDED, fails when besyn_ adds more than that to any class; with
# MAX_ADDED "none" (a target without a known bound), prints the counts and
# exits 77, not run, since nothing was checked against them. Whatever the
# bound, fails when nothing was counted or when besyn_ executes no more
# than the forwarder built without -pg (no call of the hook).
#
# usage: count_instructions.sh VALGRIND DRIVER [MAX_ADDED|none [HOOKS]]
set -eu
valgrind=$1 driver=$2 max=${3:-} hooks=${4:-}
if [ -z "$hooks" ]; then
  hooks=$(cmake -DTARGET="$(c++ -dumpmachine)" -DFIELD=hooks \
    -P "$(dirname "$0")/../cmake/targets.cmake" | tr '\n' ' ')
fi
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
    awk -v hooks="$hooks" 'BEGIN { n = split(hooks, h, " "); for (i = 1; i <= n; i++) is_hook[h[i]] = 1 }
         $NF ~ /^\[.*libc/ { f = $(NF - 1); sub(/.*:/, "", f) }
         $NF ~ /^\[.*libc/ && f in is_hook { gsub(",", "", $1); print $1; found = 1 }
         END { if (!found) print 0 }'
}

status=0
printf '%-14s %7s %9s %9s %9s %7s %7s %7s\n' class calls yn besyn_ no-pg added -pg hook
for cls in small_orders large_orders special_args; do
  yn=$(count yn "$cls")
  np=$(count besyn_nopg "$cls")
  by=$(count besyn_ "$cls")
  mc=$(hook_cost)
  calls=$(awk '{ print $1 }' "$work/calls")
  if [ "${calls:-0}" -le 0 ] || [ "${yn:-0}" -le 0 ] || [ "${by:-0}" -le 0 ] || [ "${np:-0}" -le 0 ]; then
    echo "FAIL: nothing counted for $cls (calls '$calls', yn '$yn', besyn_ '$by', no-pg '$np')"
    status=1
    continue
  fi
  awk -v c="$calls" -v yn="$yn" -v by="$by" -v np="$np" -v mc="$mc" -v cls="$cls" 'BEGIN {
    printf "%-14s %7d %9.1f %9.1f %9.1f %7.1f %7.1f %7.1f\n", cls, c,
      yn / c, by / c, np / c, (by - yn) / c, (by - np) / c, mc / c }'
  if [ "$by" -le "$np" ]; then
    echo "FAIL: besyn_ executes no more than the forwarder built without -pg for $cls:"
    echo "      the shipped object does not call the profiler hook"
    status=1
  elif [ -n "$max" ] && [ "$max" != none ] && [ $((by - yn)) -gt $((max * calls)) ]; then
    echo "FAIL: besyn_ adds more than $max instructions per call to $cls"
    status=1
  fi
done
echo "instructions per call; added = besyn_ - yn; -pg = besyn_ - the forwarder"
echo "built without -pg; hook = the hook's own instructions ($hooks), inclusive"
if [ $status -eq 0 ] && [ "$max" = none ]; then
  echo "not run: no bound on the instructions added is known for this target;"
  echo "the counts above are not checked"
  exit 77
fi
exit $status
