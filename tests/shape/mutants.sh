#!/bin/sh
# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Shows that the shape rules reject wrong forwarders: builds the real entry
# point and wrong variants of it with the library's own compiler and flags,
# each into an archive and a shared library, and runs check_shape.sh on
# both and on the shared library stripped, as packages ship it. The real
# one must pass, every variant must fail. Prints one line a
# variant; exits 1 if the rules accept a variant or reject the real one.
# (Variants that keep state: tests/state_mutants.sh.)
#
# usage: mutants.sh SOURCE_DIR WORK CXX AR NM OBJDUMP READELF STRIP [CXXFLAGS...]
#   CXXFLAGS: the library's compile flags, -pg included.
#   BESYN_SHARED_LDFLAGS (environment): the link flags the shared library
#   takes on this target beyond -z now, if any.
set -u
top=$1 work=$2 cxx=$3 ar=$4 nm=$5 objdump=$6 readelf=$7 strip=$8
shift 8
here=$top/tests/shape
rm -rf "$work" && mkdir -p "$work" || exit 1

build() { # NAME FLAGS...: NAME.cpp into NAME/libbesyn.{a,so}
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
shape() { # FILE: passed or failed
  if sh "$here/../check_shape.sh" "$objdump" "$readelf" "$1" > "$1.log" 2>&1
  then echo passed; else echo failed; fi
}

cp "$top/src/besyn.cpp" "$work/real.cpp"
build real "$@" || { echo "FAIL: the real entry point does not build"; exit 1; }
# The hook is what -pg makes the real object call (mcount, _mcount,
# __gnu_mcount_nc), besides yn, the PIC helpers and soft float's widening
# (__aeabi_f2d).
hook=$("$nm" -u "$work/real/besyn.o" |
  awk '$2 != "yn" && $2 !~ /^(\.TOC\.|_GLOBAL_OFFSET_TABLE_|_gp_disp|__x86\.get_pc_thunk\..*|__aeabi_f2d)$/ { print $2 }')

head='#include <math.h>
#include <stdio.h>
#include <stdlib.h>
extern "C" void '$hook'(void);
extern "C" double keep(double);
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
head=$(printf '%s\n' "$head" | sed 's/^extern "C" double besyn_/extern "C" __attribute__((no_instrument_function)) double besyn_/')
mutant read_first_global "seen = *x; $hook(); return yn(*n, (double)*x);"
mutant read_first_register "float v = *x; $hook(); return yn(*n, (double)v);"
cp "$top/src/besyn.cpp" "$work/no_hook.cpp"

# The same flags without -pg, for the variant that lacks the hook.
for flag in "$@"; do
  shift
  [ "$flag" = -pg ] || set -- "$@" "$flag"
done

status=0
printf '%-20s %-8s %-8s %-8s %s\n' variant archive shared stripped 'first reason (archive)'
for name in real narrow decimal n_twice x_twice after_volatile after_call \
            read_first_global read_first_register no_hook; do
  case $name in
    real) ;;
    no_hook) build "$name" "$@" ;;
    *) build "$name" -pg "$@" ;;
  esac || { echo "FAIL: $name does not build"; status=1; continue; }
  a=$(shape "$work/$name/libbesyn.a") s=$(shape "$work/$name/libbesyn.so")
  t=$(shape "$work/$name/stripped.so")
  why=$(grep -m 1 '^FAIL' "$work/$name/libbesyn.a.log" || :)
  printf '%-20s %-8s %-8s %-8s %s\n' "$name" "$a" "$s" "$t" "${why#FAIL: }"
  want=failed
  [ "$name" = real ] && want=passed
  if [ "$a" != "$want" ] || [ "$s" != "$want" ] || [ "$t" != "$want" ]; then
    status=1
    cat "$work/$name/libbesyn.a.log" "$work/$name/libbesyn.so.log" "$work/$name/stripped.so.log"
  fi
done

exit $status
