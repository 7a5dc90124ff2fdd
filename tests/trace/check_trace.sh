#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Runs besyn_ as it ships under qemu-user with the trace plugin (plugin.c),
# over every class of argument (driver.c), and checks the steps of every
# call, the same on every target:
# - the profiler hook is entered before n or x is read, and once;
# - n and x are read once each, 4 bytes, through their addresses, and
#   nothing is written through either;
# - nothing but the stack is written, nothing read but n, x, the stack,
#   read-only memory (code, constants, relocated addresses) and addresses
#   where relocated addresses stay writable (MIPS's GOT): no data, the
#   library's own or any other;
# - yn is entered after both reads, with n and the exactly widened x, and
#   its result is returned bit for bit (the driver checks the values);
# - after yn, nothing is called and nothing accessed but stack reads
#   (saved registers, the return address), and control returns to the
#   caller (from yn itself, after a tail jump to it).
# Besides the hook and yn, besyn_ may call soft float's widening of x.
# FILE is an archive, linked into the driver here, or a shared library,
# which the driver built with BESYN_TRACE_DLOPEN loads.
#
# usage: check_trace.sh PLUGIN DRIVER_OBJECT DLOPEN_DRIVER WORK FILE N EMULATOR(N words) CC [FLAGS...]
#   EMULATOR: a qemu-user that loads plugins, with its options (-L SYSROOT);
#   CC FLAGS: the target's C compiler and flags, to link an archive.
#   BESYN_TRACE_STRIPPED (environment): READELF, where FILE is a packaged
#   library: it must be stripped as packages ship it (as
#   tests/packaging/check_stripped.sh checks them), not the build's.
set -eu
plugin=$1 object=$2 dlopen_driver=$3 work=$4 file=$5 count=$6
shift 6
# shellcheck source=tests/trace/words.sh
. "$(dirname "$0")/words.sh"
emulator=$(words "$count" "$@")
shift "$count"
case $file in /*) ;; *) file=$(pwd)/$file ;; esac
rm -rf "$work" && mkdir -p "$work"

if [ -n "${BESYN_TRACE_STRIPPED-}" ]; then
  kept='^(\.debug_|\.zdebug_|\.comment$|\.note$'
  [ "$(head -c 7 "$file")" = '!<arch>' ] || kept="$kept|\.symtab$"
  sections=$("$BESYN_TRACE_STRIPPED" -S -W "$file" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p')
  [ -n "$sections" ] || { echo "FAIL: stripped: readelf lists no sections of $file"; exit 1; }
  if echo "$sections" | grep -Eq "$kept)"; then
    echo "FAIL: stripped: $file is not stripped as packages ship it: it keeps" \
      "$(echo "$sections" | grep -E "$kept)" | sort -u | tr '\n' ' ')"
    exit 1
  fi
fi

if [ "$(head -c 7 "$file")" = '!<arch>' ]; then
  # Bound at load time, as every program on MIPS must be (src/CMakeLists.txt),
  # with its relocated addresses read-only. The options last keep out the
  # crtfastmath.o that fast-math flags in FLAGS link, whose flush-to-zero
  # would hide subnormal arguments and results (besyn_no_fast_math's link
  # items, src/CMakeLists.txt).
  "$@" "$object" "$file" -o "$work/driver" -rdynamic -Wl,-z,relro,-z,now -ldl \
    -O2 -fno-fast-math -fno-unsafe-math-optimizations ||
    { echo "FAIL: run: the driver does not link with $file"; exit 1; }
  driver="$work/driver"
  library=
else
  driver=$dlopen_driver
  library=$file
fi

status=0
eval "set -- $emulator"
qemu=$1
shift
"$qemu" -plugin "$plugin,in=$work/announced,out=$work/trace" "$@" \
  "$driver" "$work/announced" ${library:+"$library"} > "$work/calls" 2> "$work/errors" || status=$?
if [ ! -s "$work/calls" ]; then
  echo "FAIL: run: the driver did not run (exit status $status):"
  cat "$work/errors"
  exit 1
fi

# The steps of each call against the requirements; each fault is named
# once, with the first call that shows it and how many do, after the rule
# it breaks (hook, once, write, memory, other, yn, after, result, calls,
# plugin: trace.rejects_wrong_code holds a variant that each rejects alone).
awk -v calls="$work/calls" '
  function fault(why) {
    if (!(why in seen)) { seen[why] = 0; first[why] = "call " call; order[++faults] = why }
    seen[why]++
  }
  # A store to the stack after yn is a fault unless the instruction that
  # made it is the one that then leaves for other code (a call pushing its
  # return address), which is a fault of its own.
  function settle() {
    if (pushed) fault("after: writes the stack after yn")
    pushed = 0
  }
  function enter_yn() {
    if (yn) fault("yn: enters yn twice")
    yn = 1
  }
  function finish() {
    if (call < 0) return
    if (!hook) fault("hook: never enters the profiler hook")
    if (reads["n"] != 1) fault("once: reads n " reads["n"] " times, not once")
    if (reads["x"] != 1) fault("once: reads x " reads["x"] " times, not once")
    if (!yn) fault("yn: never enters yn")
    if (!back) fault("after: does not return to its caller")
  }
  BEGIN { call = -1 }
  $1 == "unannounced" { fault("calls: the driver announced nothing to the trace") }
  $1 == "declaration" { fault("plugin: " substr($0, 13)) }
  ($1 == "load" || $1 == "store") && pushed && $NF != pushed_at { settle() }
  $1 != "load" && $1 != "store" && $1 != "call" { settle() }
  $1 == "enter" {
    finish(); call++
    hook = yn = back = 0; reads["n"] = reads["x"] = 0
  }
  $1 == "load" || $1 == "store" {
    if ($2 == "n" || $2 == "x") {
      if ($1 == "store") fault("write: writes through " $2 "\x27s address")
      else {
        if (!hook) fault("hook: reads " $2 " before the profiler hook")
        if ($3 != 4) fault("once: reads " $2 " in a " $3 "-byte access, not one of 4 bytes")
        if (yn) fault("after: reads " $2 " after yn")
        reads[$2]++
      }
    } else if ($2 == "stack") {
      if ($1 == "store" && yn) { pushed = 1; pushed_at = $NF }
    } else if (($2 == "readonly" || $2 == "address") && $1 == "load") {
      if (yn) fault("after: reads memory other than the stack after yn")
    } else fault("memory: " ($1 == "load" ? "reads " : "writes ") $2 " memory (neither n, x nor the stack)")
  }
  $1 == "call" {
    pushed = 0
    if (yn) fault("after: calls after yn")
    else if ($2 == "hook") {
      if (hook) fault("hook: enters the profiler hook twice")
      hook = 1
    } else if ($2 == "yn") enter_yn()
    else if ($2 == "widen") {
      if (reads["x"] != 1) fault("other: widens before reading x")
    }
    else fault("other: calls code other than the profiler hook and yn")
  }
  $1 == "return" { back = 1 }
  $1 == "tail" {
    if ($2 == "yn") enter_yn()
    else fault("after: jumps to other code instead of returning to its caller")
    back = 1
  }
  END {
    settle()
    finish()
    made = 0
    while ((getline line < calls) > 0) {
      if (line ~ /^call /) made++
      if (line ~ /FAIL/) { sub(/^call [0-9]+: /, "", line); w = line; sub(/.*FAIL: /, "", w)
        if (!(w in seen)) { seen[w] = 0; first[w] = line; sub(/: FAIL.*/, "", first[w]); order[++faults] = w }
        seen[w]++ }
    }
    if (made != call + 1) fault("calls: the trace saw " call + 1 " calls of besyn_, the driver made " made)
    for (i = 1; i <= faults; i++)
      printf "FAIL: %s (%d calls, first: %s)\n", order[i], seen[order[i]], first[order[i]]
    if (faults) exit 1
    printf "passed: %d calls, each: hook, one 4-byte read of n and of x, yn, return\n", made
  }' "$work/trace" || status=1
[ $status -eq 0 ] || { echo "the steps of the first call:"; awk '$1 == "enter" && ++n == 2 { exit } n' "$work/trace"; }
exit $status
