#!/bin/sh
# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Shows that each rule of the trace check rejects wrong code on its own:
# builds the real entry point and wrong variants of it with the library's
# own compiler and flags, each into an archive and a shared library, and
# runs check_trace.sh on both and on the shared library stripped, as
# packages ship it. The real one must pass; every variant must be rejected
# by exactly the rules its row names, in all three. Every rule that
# check_trace.sh and driver.c name must be the only one to reject some
# variant, so that a rule weakened to reject nothing of its own fails
# here. (The variants that keep state are tests/exports/state_mutants.sh's.)
#
# usage: mutants.sh SOURCE_DIR WORK AR STRIP HOST_CC PLUGIN DRIVER_OBJECT DLOPEN_DRIVER
#                   N EMULATOR(N words) M CC(M words: compiler and flags) CXX [CXXFLAGS...]
#   HOST_CC: this machine's C compiler, for variants of the plugin;
#   PLUGIN: the plugin, or lackey's converter, which takes its place;
#   CXXFLAGS: the library's compile flags, -pg included.
#   BESYN_SHARED_LDFLAGS (environment): the link flags the shared library
#   takes on this target beyond -z now, if any.
#   BESYN_TRACE_JOBS (environment): how many rows to build and trace at
#   once (default: nproc).
set -u
top=$1 work=$2 ar=$3 strip=$4 host_cc=$5 plugin=$6 object=$7 dlopen_driver=$8
shift 8
here=$top/tests/trace
# shellcheck source=tests/trace/words.sh
. "$here/words.sh"
emulator_count=$1
emulator=$(words "$@")
shift $((emulator_count + 1))
cc_count=$1
cc=$(words "$@")
shift $((cc_count + 1))
cxx=$1
shift
# The library's flags with -pg, and without it.
pg_flags=
flags=
for flag in "$@"; do
  pg_flags="$pg_flags $(quote "$flag")"
  [ "$flag" = -pg ] || flags="$flags $(quote "$flag")"
done
jobs=${BESYN_TRACE_JOBS:-$(nproc)}
case $jobs in
  '' | 0* | *[!0-9]*) echo "FAIL: BESYN_TRACE_JOBS=$jobs is not a number of jobs"; exit 1 ;;
esac
rm -rf "$work" && mkdir -p "$work" || exit 1
# PLUGIN is the plugin, or lackey's converter (trace.cmake), which takes
# the plugin's place and has no variants.
producer=plugin
[ "$(basename "$plugin")" != lackey_events ] || producer=lackey

head='#include <math.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
extern "C" char **environ;
// Code besides yn: not inlined, and not known to return its argument.
extern "C" __attribute__((noinline, no_instrument_function, visibility("hidden"))) double keep(double v) {
  __asm__ volatile("" ::: "memory");
  return v;
}
// Code that enters the profiler hook itself, and does nothing else.
extern "C" __attribute__((noinline, visibility("hidden"))) void touch() { __asm__ volatile("" ::: "memory"); }
volatile float seen;
static const unsigned long long mask = 0;'

# The variants, a row each: NAME, the RULES that must reject it (as
# check_trace.sh names them, "-" for none; or sets of them, any of which,
# between "|", where targets differ), HOW it is built or traced, and
# for "hooked" and "unhooked" the BODY of its besyn_:
#   hooked    besyn_ enters the profiler hook, as -pg makes it;
#   unhooked  besyn_ does not, the code it calls (touch) does;
#   real      the real besyn_ (src/besyn.cpp);
#   unprofiled  the real besyn_ built without -pg;
#   blind     the real besyn_, traced by a plugin that sees no instruction;
#   misdeclared  the real besyn_, traced by a plugin that declares
#             QEMU_PLUGIN_MEM_R wrong (on qemu 7.2 its registration still
#             gets every access, so only its check of the values tells).
# The arguments that only one variant gets wrong are the classes the
# driver holds: -0.0, subnormals, the largest float, NaNs of each sign,
# INT_MIN and INT_MAX.
rows="$work/rows"
: > "$rows"
row() { # NAME RULES HOW [BODY]
  printf '%s\t%s\t%s\n' "$1" "$2" "$3" >> "$rows"
  case $3 in
    hooked | unhooked)
      attribute=
      [ "$3" = unhooked ] && attribute='__attribute__((no_instrument_function)) '
      printf '%s\nextern "C" %sdouble besyn_(const int *n, const float *x) noexcept {\n  %s\n}\n' \
        "$head" "$attribute" "$4" > "$work/$1.cpp" ;;
    real | unprofiled | blind | misdeclared) cp "$top/src/besyn.cpp" "$work/$1.cpp" ;;
    *) echo "FAIL: the row $1 says how to build it as \"$3\", which is no way"; exit 1 ;;
  esac
}
row real - real
row no_hook hook unprofiled
row hook_after_read hook unhooked 'float v = *(volatile const float *)x; touch(); return yn(*n, (double)v);'
row n_twice once hooked 'int k = *(volatile const int *)n; (void)*(volatile const int *)n; return yn(k, (double)*x);'
# Soft float's widening (armel) is then of a value read before the last
# read of x: other code, too.
row x_twice 'once|once other' hooked 'float v = *(volatile const float *)x; (void)*(volatile const float *)x; return yn(*n, (double)v);'
row n_in_pieces once hooked 'const volatile unsigned short *p = (const volatile unsigned short *)n;
  unsigned short h[2] = {p[0], p[1]}; int k; memcpy(&k, h, sizeof k); return yn(k, (double)*x);'
# A double, so that 32-bit targets read it in one access too; where a
# double is read as two 4-byte loads (MIPS o32), the second reads past x:
# other memory.
row x_wide 'once|memory' hooked 'double w = *(const volatile double *)x; float v; memcpy(&v, &w, sizeof v);
  return yn(*n, (double)v);'
row writes_back write hooked 'int k = *n; *(volatile int *)n = k; return yn(k, (double)*x);'
row data_store memory hooked 'seen = *x; return yn(*n, (double)seen);'
row environ_read memory hooked '(void)*(char **const volatile *)&environ; return yn(*n, (double)*x);'
# A call of a function the driver called before besyn_, whose code ran
# before the trace began.
row called_before other hooked 'volatile pthread_t self = pthread_self(); (void)self; return yn(*n, (double)*x);'
row other_call other hooked 'return yn(*n, keep((double)*x));'
# A stack protector (the distributions' flags) reads its guard, too: from
# thread-local memory (x86), or after yn through the read-only GOT, not
# the stack (AArch64, RISC-V).
row decimal 'other yn|memory other yn|after other yn' hooked 'char s[32]; snprintf(s, sizeof s, "%.9g", (double)*x); return yn(*n, strtod(s, 0));'
# The argument classes' variants read each argument once (gcc 16 reads n
# again on s390x otherwise) and test bits, not values, so that under soft
# float (armel) they call no comparison but the real code's widening.
row x_neg_zero yn hooked 'float v = *(volatile const float *)x; unsigned b; memcpy(&b, &v, sizeof b); return yn(*n, b == 0x80000000u ? 0.0 : (double)v);'
row x_subnormal yn hooked 'float v = *(volatile const float *)x; unsigned b; memcpy(&b, &v, sizeof b);
  return yn(*n, (b & 0x7f800000u) == 0 && (b & 0x7fffffu) ? 0.0 : (double)v);'
row x_largest yn hooked 'float v = *(volatile const float *)x; unsigned b; memcpy(&b, &v, sizeof b);
  return yn(*n, (b & 0x7fffffffu) == 0x7f7fffffu ? (b >> 31 ? -HUGE_VAL : HUGE_VAL) : (double)v);'
row nan_positive yn hooked 'double d = *(volatile const float *)x; unsigned long long e; memcpy(&e, &d, sizeof e);
  if ((e << 1) > 0xffe0000000000000ull && !(e >> 63)) e ^= 1ull << 63; memcpy(&d, &e, sizeof d); return yn(*n, d);'
row nan_negative yn hooked 'double d = *(volatile const float *)x; unsigned long long e; memcpy(&e, &d, sizeof e);
  if ((e << 1) > 0xffe0000000000000ull && (e >> 63)) e ^= 1ull << 63; memcpy(&d, &e, sizeof d); return yn(*n, d);'
row n_int_min yn hooked 'int k = *(volatile const int *)n; return yn(k < -1000000 ? -1000000 : k, (double)*x);'
row n_int_max yn hooked 'int k = *(volatile const int *)n; return yn(k > 1000000 ? 1000000 : k, (double)*x);'
row after_call after hooked 'double r = keep(yn(*n, (double)*x)); __asm__ volatile("" ::: "memory"); return r;'
row after_tail after hooked 'return keep(yn(*n, (double)*x));'
row after_spill after hooked 'volatile double r = yn(*n, (double)*x); return r;'
# Alpha reaches the mask through writable memory: other memory, too.
row after_read 'after|after memory' hooked 'double r = yn(*n, (double)*x); unsigned long long b; memcpy(&b, &r, sizeof b);
  const unsigned long long *m = &mask; __asm__("" : "+r"(m)); b ^= *m; memcpy(&r, &b, sizeof r); return r;'
# ARM loads the 0.0 from a literal pool after yn, too.
row discards 'result|after result' hooked '(void)yn(*n, (double)*x); return 0.0;'
# x87 narrows through the stack.
row narrow 'result|after result' hooked 'return (float)yn(*n, (double)*x);'
# Value-preserving arithmetic on the result: its stack read after yn is
# what restoring a register reads too, so only its values can show it,
# where a signalling NaN that yn returns comes back unchanged (soft float's
# multiplication is a call after yn, too). Where it comes back quiet from
# any return, it passes (below).
row after_volatile 'result|after result' hooked 'volatile double one = 1.0; return yn(*n, (double)*x) * one;'
row blind calls blind
row misdeclared plugin misdeclared

# The plugins: the real one, one that registers nothing for any
# instruction, and one whose QEMU_PLUGIN_MEM_R is 0.
mkdir -p "$work/plugins"
printf '%s\n' '#include <stdint.h>' \
  '__attribute__((visibility("hidden"))) void qemu_plugin_register_vcpu_insn_exec_cb() {}' \
  '__attribute__((visibility("hidden"))) void qemu_plugin_register_vcpu_mem_cb() {}' \
  > "$work/plugins/blind.c"
sed 's/QEMU_PLUGIN_MEM_R = 1,/QEMU_PLUGIN_MEM_R = 0,/' "$here/plugin.c" > "$work/plugins/misdeclared.c"
if cmp -s "$here/plugin.c" "$work/plugins/misdeclared.c"; then
  echo "FAIL: plugin.c declares no QEMU_PLUGIN_MEM_R = 1 to make wrong"
  exit 1
fi
if ! "$host_cc" -O2 -shared -fPIC -o "$work/plugins/blind.so" "$here/plugin.c" "$work/plugins/blind.c" ||
  ! "$host_cc" -O2 -shared -fPIC -I"$here" -o "$work/plugins/misdeclared.so" \
    "$work/plugins/misdeclared.c"; then
  echo "FAIL: the plugin's variants do not build"
  exit 1
fi

build() { # NAME FLAGS(quoted): NAME.cpp into NAME/libbesyn.{a,so} and NAME/stripped.so
  name=$1
  mkdir -p "$work/$name"
  eval "set -- $2"
  # BESYN_SHARED_LDFLAGS is a list of flags, split at blanks.
  # shellcheck disable=SC2086
  "$cxx" "$@" -fPIC -I"$top/include" -c "$work/$name.cpp" -o "$work/$name/besyn.o" &&
    "$ar" rcs "$work/$name/libbesyn.a" "$work/$name/besyn.o" &&
    "$cxx" "$@" -shared -Wl,-z,now ${BESYN_SHARED_LDFLAGS-} -o "$work/$name/libbesyn.so" \
      "$work/$name/besyn.o" -lm &&
    "$strip" --strip-unneeded -o "$work/$name/stripped.so" "$work/$name/libbesyn.so"
}
trace() { # PLUGIN FILE: the rules that reject FILE, sorted; - for none, untold
           # for a failure that names none
  used=$1 file=$2
  eval "set -- $emulator_count $emulator $cc"
  fired=-
  sh "$here/check_trace.sh" "$used" "$object" "$dlopen_driver" "$file.work" "$file" "$@" \
    > "$file.log" 2>&1 || fired=untold
  named=$(sed -n 's/^FAIL: \([a-z]*\): .*/\1/p' "$file.log" | sort -u | tr '\n' ' ')
  echo "${named:-$fired}" | sed 's/ $//'
}

wanted() { # FIRED: whether FIRED is one of the row's sets of rules, each sorted
  echo "$rules" | tr '|' '\n' | while read -r set; do
    echo "$set" | tr ' ' '\n' | sort -u | tr '\n' ' ' | sed 's/ $//'
    echo
  done | grep -qxF -- "$1"
}

# SPARC's position-independent code calls a PC thunk to reach constants
# and data, which the trace rightly takes for a call: there a variant that
# loads one is also rejected by other code.
pc_thunk=
case $("$cxx" -dumpmachine) in sparc*) pc_thunk=yes ;; esac
accepted() { # FIRED: wanted, or so but for the PC thunk's call
  wanted "$1" && return
  [ -n "$pc_thunk" ] || return 1
  set -- "$(echo "$1" | tr ' ' '\n' | grep -vx other | tr '\n' ' ' | sed 's/ $//')"
  wanted "${1:--}"
}

# A row's job: builds NAME by HOW and traces its three files, the rules
# that reject each a line of NAME/fired; fails if NAME does not build.
traced() { # NAME HOW
  case $2 in
    unprofiled) build "$1" "$flags" ;;
    *) build "$1" "$pg_flags" ;;
  esac || return 1
  used=$plugin
  case $2 in
    blind | misdeclared)
      [ "$producer" != lackey ] || return 0
      used=$work/plugins/$2.so ;;
  esac
  {
    trace "$used" "$work/$1/libbesyn.a"
    trace "$used" "$work/$1/libbesyn.so"
    trace "$used" "$work/$1/stripped.so"
  } > "$work/$1/fired"
}

# A row's verdict, from its job's status: its line of the table, or why it
# has none, and its faults.
verdict() { # NAME RULES HOW STATUS
  name=$1 rules=$2 how=$3
  case $4 in
    0) ;;
    1) echo "FAIL: $name does not build"; status=1; return ;;
    *) echo "FAIL: $name: its build and traces ended with status $4"; status=1; return ;;
  esac
  case $how in
    blind | misdeclared)
      if [ "$producer" = lackey ]; then
        echo "  ($name: a variant of the plugin; this run traces under lackey)"
        return
      fi ;;
  esac
  { read -r a && read -r s && read -r t; } < "$work/$name/fired" ||
    { echo "FAIL: $name: its job left no rules for its three files"; status=1; return; }
  printf '%-16s %-12s %-12s %-12s %s\n' "$name" "$rules" "$a" "$s" "$t"
  # What the real code's driver noted makes some variants the same code
  # in effect on this target: their rows are not held to their rules.
  case $name in
    after_volatile) note='a signalling NaN result returns quiet' ;;
    nan_negative) note='a negative NaN widens to a positive one' ;;
    *) note= ;;
  esac
  if [ -n "$note" ] && grep -qx "note: $note" "$work/real/libbesyn.a.work/calls"; then
    echo "  ($name: $note on this target, so nothing can tell it from the real code)"
    return
  fi
  if ! accepted "$a" || ! accepted "$s" || ! accepted "$t"; then
    echo "FAIL: $name: rejected by \"$a\", \"$s\", \"$t\" (archive, shared, stripped), not by \"$rules\""
    status=1
    cat "$work/$name/libbesyn.a.log" "$work/$name/libbesyn.so.log" "$work/$name/stripped.so.log"
  fi
}

# The rows' jobs run up to BESYN_TRACE_JOBS (environment) at once, by
# default as many as there are processors; each works in a directory of
# its own, and what it prints waits in NAME.job. Their verdicts are drawn
# in row order, each once its job is waited for (its status, not lost), so
# that the table reads as the rows do, and the real row, the first, has
# finished before any other reads what its driver noted.
tab=$(printf '\t')
pids='' running=0
# Interrupted, the jobs not yet waited for start no further trace.
# shellcheck disable=SC2086 # the jobs' process IDs, split at blanks
trap 'kill $pids 2> /dev/null; exit 1' HUP INT TERM
decide() { # the verdict of the oldest job, the next row on descriptor 4
  pid=${pids%% *} pids=${pids#* } running=$((running - 1))
  job=0
  wait "$pid" || job=$?
  IFS=$tab read -r name rules how <&4
  cat "$work/$name.job"
  verdict "$name" "$rules" "$how" "$job"
}
status=0
printf '%-16s %-12s %-12s %-12s %s\n' variant 'rejected by' archive shared stripped
# The rows on descriptors of their own, 3 to start the jobs and 4 for the
# verdicts: nothing the jobs run reads them.
{
  while IFS=$tab read -r name rules how <&3; do
    traced "$name" "$how" > "$work/$name.job" 2>&1 3<&- 4<&- &
    pids="$pids$! " running=$((running + 1))
    [ "$running" -lt "$jobs" ] || decide
  done
  while [ "$running" -gt 0 ]; do decide; done
} 3< "$rows" 4< "$rows"

# Every rule named by the check or the driver rejects a variant alone (as
# one of its row's sets, on the targets where that set is the one).
sed -n 's/.*fault("\([a-z]*\): .*/\1/p; s/.*fault = "\([a-z]*\): .*/\1/p' \
  "$here/check_trace.sh" "$here/driver.c" | sort -u > "$work/rules"
[ -s "$work/rules" ] || { echo "FAIL: no rules found in check_trace.sh and driver.c"; exit 1; }
while read -r rule; do
  cut -f 2 "$rows" | tr "|" "\n" | grep -qx "$rule" ||
    { echo "FAIL: no variant is rejected by the rule \"$rule\" alone"; status=1; }
done < "$work/rules"
exit $status
