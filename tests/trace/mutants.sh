#!/bin/sh
# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Shows that the trace check rejects wrong entry points: builds the real
# one and wrong variants of it with the library's own compiler and flags,
# each into an archive and a shared library, and runs check_trace.sh on
# both and on the shared library stripped, as packages ship it. The real
# one must pass, every variant must fail; a line a variant says which
# requirements reject it. (The variants that keep state are
# tests/exports/state_mutants.sh's.)
#
# usage: mutants.sh SOURCE_DIR WORK AR STRIP PLUGIN DRIVER_OBJECT DLOPEN_DRIVER
#                   N EMULATOR(N words) M CC(M words: compiler and flags) CXX [CXXFLAGS...]
#   CXXFLAGS: the library's compile flags, -pg included.
#   BESYN_SHARED_LDFLAGS (environment): the link flags the shared library
#   takes on this target beyond -z now, if any.
set -u
top=$1 work=$2 ar=$3 strip=$4 plugin=$5 object=$6 dlopen_driver=$7
shift 7
here=$top/tests/trace
quote() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
words() { # COUNT WORDS...: the first COUNT words, quoted for eval
  count=$1 list=
  shift
  while [ "$count" -gt 0 ]; do list="$list $(quote "$1")"; shift; count=$((count - 1)); done
  printf '%s' "$list"
}
emulator_count=$1
emulator=$(words "$@")
shift $((emulator_count + 1))
cc_count=$1
cc=$(words "$@")
shift $((cc_count + 1))
cxx=$1
shift
rm -rf "$work" && mkdir -p "$work" || exit 1

build() { # NAME FLAGS...: NAME.cpp into NAME/libbesyn.{a,so} and NAME/stripped.so
  name=$1
  shift
  mkdir -p "$work/$name"
  # BESYN_SHARED_LDFLAGS is a list of flags, split at blanks.
  # shellcheck disable=SC2086
  "$cxx" "$@" -fPIC -I"$top/include" -c "$work/$name.cpp" -o "$work/$name/besyn.o" &&
    "$ar" rcs "$work/$name/libbesyn.a" "$work/$name/besyn.o" &&
    "$cxx" "$@" -shared -Wl,-z,now ${BESYN_SHARED_LDFLAGS-} -o "$work/$name/libbesyn.so" \
      "$work/$name/besyn.o" -lm &&
    "$strip" --strip-unneeded -o "$work/$name/stripped.so" "$work/$name/libbesyn.so"
}
trace() { # FILE: passed, or the faults found
  eval "set -- $(quote "$1") $emulator_count $emulator $cc"
  if sh "$here/check_trace.sh" "$plugin" "$object" "$dlopen_driver" "$1.work" "$@" > "$1.log" 2>&1
  then echo passed
  else
    sed -n 's/^FAIL: //p' "$1.log" | sed 's/ ([0-9]* calls, first: .*//' | awk '
      { s = s (NR > 1 ? "; " : "") $0 } END { print (s == "" ? "failed" : s) }'
  fi
}

cp "$top/src/besyn.cpp" "$work/real.cpp"
head='#include <math.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
// Code besides yn: not inlined, and not known to return its argument.
extern "C" __attribute__((noinline, no_instrument_function, visibility("hidden"))) double keep(double v) {
  __asm__ volatile("" ::: "memory");
  return v;
}
volatile float seen;
extern "C" double besyn_(const int *n, const float *x) noexcept {'
mutant() { # NAME BODY
  printf '%s\n  %s\n}\n' "$head" "$2" > "$work/$1.cpp"
}
mutant narrow 'return (float)yn(*n, (double)*x);'
mutant decimal 'char s[32]; snprintf(s, sizeof s, "%.9g", (double)*x); return yn(*n, strtod(s, 0));'
mutant n_twice 'int k = *(volatile const int *)n; (void)*(volatile const int *)n; return yn(k, (double)*x);'
mutant x_twice 'float v = *(volatile const float *)x; (void)*(volatile const float *)x; return yn(*n, (double)v);'
mutant after_volatile 'volatile double one = 1.0; return yn(*n, (double)*x) * one;'
mutant after_call 'return keep(yn(*n, (double)*x));'
mutant other_call 'return yn(*n, keep((double)*x));'
mutant n_in_pieces 'const volatile unsigned short *p = (const volatile unsigned short *)n;
  unsigned short h[2] = {p[0], p[1]}; int k; memcpy(&k, h, sizeof k); return yn(k, (double)*x);'
# A call of a function the driver called before besyn_, whose code ran
# before the trace began.
mutant called_before 'volatile pthread_t self = pthread_self(); (void)self; return yn(*n, (double)*x);'
mutant writes_back 'int k = *n; *(volatile int *)n = k; return yn(k, (double)*x);'
# Without a hook of their own, they read x and then call code that enters
# the hook and calls yn.
inner='extern "C" __attribute__((noinline, visibility("hidden"))) double inner(const int *n, const float *x) {
  __asm__ volatile("" ::: "memory");
  return yn(*n, (double)*x);
}'
head=$(printf '%s\n' "$head" | sed '$d')
head="$head
$inner
extern \"C\" __attribute__((no_instrument_function)) double besyn_(const int *n, const float *x) noexcept {"
mutant read_first_global 'seen = *x; return inner(n, x);'
mutant read_first_register 'float v = *(volatile const float *)x; (void)v; return inner(n, x);'
cp "$top/src/besyn.cpp" "$work/no_hook.cpp"

# The same flags without -pg, for the variant that lacks the hook.
for flag in "$@"; do
  shift
  [ "$flag" = -pg ] || set -- "$@" "$flag"
done

status=0
printf '%-20s %-8s %-8s %-8s %s\n' variant archive shared stripped 'rejected by (archive)'
for name in real narrow decimal n_twice x_twice after_volatile after_call other_call \
            n_in_pieces called_before writes_back read_first_global read_first_register no_hook; do
  case $name in
    no_hook) build "$name" "$@" ;;
    *) build "$name" -pg "$@" ;;
  esac || { echo "FAIL: $name does not build"; status=1; continue; }
  a=$(trace "$work/$name/libbesyn.a") s=$(trace "$work/$name/libbesyn.so")
  t=$(trace "$work/$name/stripped.so")
  short() { [ "$1" = passed ] && echo passed || echo failed; }
  printf '%-20s %-8s %-8s %-8s %s\n' "$name" "$(short "$a")" "$(short "$s")" "$(short "$t")" \
    "$([ "$a" = passed ] || echo "$a")"
  want=failed
  [ "$name" = real ] && want=passed
  # Value-preserving arithmetic on the result: its stack read after yn is
  # what restoring a register reads too, so only its values can show it,
  # where a signalling NaN that yn returns comes back unchanged. Where it
  # comes back quiet from any return, the variant may pass; a compiler that
  # spills the result around the multiplication (gcc 16 on i686) writes the
  # stack after yn, which rejects it.
  if [ "$name" = after_volatile ] && grep -q '^note: a signalling NaN result returns quiet' \
       "$work/real/libbesyn.a.work/calls"; then
    echo "  (after_volatile: a signalling NaN returns quiet on this target, so its values cannot tell it)"
    continue
  fi
  if [ "$(short "$a")" != $want ] || [ "$(short "$s")" != $want ] || [ "$(short "$t")" != $want ]; then
    status=1
    cat "$work/$name/libbesyn.a.log" "$work/$name/libbesyn.so.log" "$work/$name/stripped.so.log"
  fi
done

exit $status
