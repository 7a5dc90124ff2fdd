#!/bin/sh
# Builds wrong variants of besyn_ for a target, each into an archive and a
# shared library the way the real one is built, and runs check_shape.sh on
# them: every one must be rejected. Prints one line a mutant; exits 1 if
# the rules accept any of them (or reject the real entry point).
#
# usage: mutants.sh TRIPLET [COMPILER FLAGS...]   e.g. mutants.sh aarch64-linux-gnu
set -eu
triplet=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
top=$here/../..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build() { # NAME FLAGS...: $work/NAME.cpp into lib/NAME/libbesyn.{a,so}
  name=$1
  shift
  mkdir -p "$work/$name"
  "$triplet-g++" -std=c++17 -O2 -g -fPIC -fno-exceptions -fno-rtti -I"$top/include" \
    "$@" -c "$work/$name.cpp" -o "$work/$name/besyn.o"
  "$triplet-ar" rcs "$work/$name/libbesyn.a" "$work/$name/besyn.o"
  "$triplet-g++" "$@" -shared -Wl,-z,now -o "$work/$name/libbesyn.so" "$work/$name/besyn.o" -lm
}
shape() { # FILE: passed or failed
  if sh "$here/../check_shape.sh" "$triplet-objdump" "$triplet-readelf" "$1" > "$1.log" 2>&1
  then echo passed; else echo failed; fi
}

cp "$top/src/besyn.cpp" "$work/real.cpp"
build real -pg "$@"
# The hook is what -pg makes the real object call.
hook=$("$triplet-nm" -u "$work/real/besyn.o" | awk '$2 != "yn" && $2 !~ /^(\.TOC\.|_GLOBAL_OFFSET_TABLE_|_gp_disp)$/ { print $2 }')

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
mutant after_volatile 'volatile double r = yn(*n, (double)*x); return r * 1.0;'
mutant after_call 'return keep(yn(*n, (double)*x));'
head=$(printf '%s\n' "$head" | sed 's/^extern "C" double besyn_/extern "C" __attribute__((no_instrument_function)) double besyn_/')
mutant read_first_global "seen = *x; $hook(); return yn(*n, (double)*x);"
mutant read_first_register "float v = *x; $hook(); return yn(*n, (double)v);"
cp "$top/src/besyn.cpp" "$work/no_hook.cpp"

status=0
printf '%-20s %-8s %-8s %s\n' variant archive shared 'first reason (archive)'
for name in real narrow decimal n_twice x_twice after_volatile after_call \
            read_first_global read_first_register no_hook; do
  case $name in
    real) ;;
    no_hook) build "$name" "$@" ;;
    *) build "$name" -pg "$@" ;;
  esac
  a=$(shape "$work/$name/libbesyn.a") s=$(shape "$work/$name/libbesyn.so")
  why=$(grep -m 1 '^FAIL' "$work/$name/libbesyn.a.log" || :)
  printf '%-20s %-8s %-8s %s\n' "$name" "$a" "$s" "${why#FAIL: }"
  want=failed
  [ "$name" = real ] && want=passed
  if [ "$a" != "$want" ] || [ "$s" != "$want" ]; then
    status=1
    cat "$work/$name/libbesyn.a.log" "$work/$name/libbesyn.so.log"
  fi
done
exit $status
