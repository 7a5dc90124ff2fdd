#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Shows that the shape rules reject wrong forwarders: builds variants of
# besyn_ with the library's own flags, each as an archive and a shared
# library, and runs check_shape.sh on both. The faithful forwarder must
# pass, every variant must fail; prints one line a library.
#
# usage: mutants.sh DIR CXX AR OBJDUMP READELF [CXXFLAGS...]
set -u
dir=$1 cxx=$2 ar=$3 objdump=$4 readelf=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1

# NAME BODY...: one variant, compiled with -pg unless it is no_hook.
variant() {
  name=$1; shift
  { printf '%s\n' '#include <math.h>' '#include <stdio.h>' '#include <stdlib.h>' \
      'extern "C" void _mcount(void);' 'extern "C" double keep(double);'
    printf '%s\n' "$@"; } > "$name.cpp"
}
entry='extern "C" double besyn_(const int *n, const float *x) noexcept'
unhooked='extern "C" __attribute__((no_instrument_function)) double besyn_(const int *n, const float *x) noexcept'
variant faithful "$entry { return yn(*n, static_cast<double>(*x)); }"
variant narrowed "$entry { return static_cast<float>(yn(*n, static_cast<double>(*x))); }"
variant decimal "$entry { char b[32]; snprintf(b, sizeof b, \"%.9g\", *x); return yn(*n, strtod(b, nullptr)); }"
variant n_twice "$entry { const volatile int *v = n; int a = *v; (void)*v; return yn(a, *x); }"
variant x_twice "$entry { const volatile float *v = x; float a = *v; (void)*v; return yn(*n, a); }"
variant times_volatile_one "$entry { volatile double one = 1.0; return yn(*n, *x) * one; }"
variant call_after "$entry { return keep(yn(*n, *x)); }"
variant read_before_hook "$unhooked { float v = *x; _mcount(); return yn(*n, v); }"
variant store_before_hook 'static volatile float seen;' \
  "$unhooked { seen = *x; _mcount(); return yn(*n, *x); }"
variant no_hook "$entry { return yn(*n, static_cast<double>(*x)); }"

status=0
for src in *.cpp; do
  name=${src%.cpp}
  mkdir "$name"
  hook=-pg; [ "$name" = no_hook ] && hook=
  # keep() is left undefined: the libraries are only disassembled. Machine
  # code whatever LTO the build's flags ask for, as the library is built.
  if ! "$cxx" "$@" -O2 ${hook:+"$hook"} -fPIC -fno-exceptions -fno-rtti -fno-lto \
         -c "$src" -o "$name.o" ||
     ! "$ar" rcs "$name/libbesyn.a" "$name.o" ||
     ! "$cxx" "$@" -fno-lto -shared -o "$name/libbesyn.so" "$name.o" -Wl,-z,now -lm; then
    echo "FAIL: $name does not build"; status=1; continue
  fi
  for lib in libbesyn.a libbesyn.so; do
    sh "$here/../check_shape.sh" "$objdump" "$readelf" "$name/$lib" > "$name/$lib.log" 2>&1
    got=$?
    verdict=$(grep -m 1 -E '^(FAIL|shape):' "$name/$lib.log")
    if [ "$name" = faithful ]; then want=0; else want=1; fi
    if [ $got -eq 0 ]; then result=passed; else result=failed; fi
    if [ $((got != 0)) -ne $want ]; then result="$result (WRONG)"; status=1; fi
    printf '%-20s %-12s %-16s %s\n' "$name" "$lib" "$result" "$verdict"
  done
done
exit $status
