#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Shows that check_no_state.sh rejects entry points that keep state: builds
# the real one and wrong variants of it, each into an archive, with the
# library's own compiler and flags (C++), or with the C compiler and the
# build's C flags for a variant only C can write. The real one must pass,
# every variant must fail; the check reads sections and symbols, and knows
# no instruction set. Prints one line a variant; exits 1 if the check
# accepts a variant or rejects the real one.
#
# usage: state_mutants.sh SOURCE_DIR WORK CXX CC AR READELF CXXFLAGS... -- CFLAGS...
#   CXXFLAGS: the library's compile flags, -pg included.
set -u
top=$1 work=$2 cxx=$3 cc=$4 ar=$5 readelf=$6
shift 6
rm -rf "$work" && mkdir -p "$work" || exit 1
# The C flags, after the --; "$@" keeps the library's.
cflags=
seen=
for flag in "$@"; do
  shift
  if [ -n "$seen" ]; then cflags="$cflags $flag"
  elif [ "$flag" = -- ]; then seen=yes
  else set -- "$@" "$flag"
  fi
done

build() { # NAME COMPILER SOURCE FLAGS...: into NAME/libbesyn.a
  name=$1 compiler=$2 source=$3
  shift 3
  mkdir -p "$work/$name" &&
    "$compiler" "$@" -fPIC -I"$top/include" -c "$source" -o "$work/$name/besyn.o" &&
    "$ar" rcs "$work/$name/libbesyn.a" "$work/$name/besyn.o"
}
mutant() { # NAME DECLARATION BODY [ATTRIBUTES]
  printf '#include <math.h>\n%s\nextern "C" %s double besyn_(const int *n, const float *x) noexcept {\n  %s\n}\n' \
    "$2" "${4-}" "$3" > "$work/$1.cpp"
}
mutant counter '__attribute__((visibility("hidden"))) unsigned besyn_calls;' \
  '++besyn_calls; return yn(*n, (double)*x);'
mutant buffer 'static volatile float saved;' 'saved = *x; return yn(*n, (double)saved);'
mutant thread_buffer 'static thread_local volatile float saved;' \
  'saved = *x; return yn(*n, (double)saved);'
mutant initialised 'static volatile int last_n = -1;' \
  'last_n = *n; return yn(last_n, (double)*x);'
# Without -pg's own, one word of .data, as SuperH's count word is: zero
# at load but written by the code, and set at load.
no_pg='__attribute__((no_instrument_function))'
mutant data_word '__attribute__((section(".data"))) static volatile unsigned calls;' \
  '++calls; return yn(*n, (double)*x);' "$no_pg"
mutant data_word_set 'static volatile int last_n = -1;' \
  'last_n = *n; return yn(last_n, (double)*x);' "$no_pg"
# A tentative definition, which C (not C++) makes a common symbol under
# -fcommon: no section holds it until the link. Machine code, as the
# library's own flags make it (-fno-lto): an LTO object's symbol table
# shows no common symbol.
printf '%s\n' '#include <math.h>' 'unsigned besyn_calls;' \
  'double besyn_(const int *n, const float *x) { ++besyn_calls; return yn(*n, (double)*x); }' \
  > "$work/common.c"

status=0
printf '%-20s %-8s %s\n' variant archive 'check_no_state.sh says'
for name in real counter buffer thread_buffer initialised data_word data_word_set common; do
  # The C flags are a list, split at blanks.
  # shellcheck disable=SC2086
  case $name in
    real) build real "$cxx" "$top/src/besyn.cpp" "$@" ;;
    common) build common "$cc" "$work/common.c" $cflags -pg -fcommon -fno-lto ;;
    *) build "$name" "$cxx" "$work/$name.cpp" "$@" ;;
  esac || { echo "FAIL: $name does not build"; status=1; continue; }
  if sh "$top/tests/exports/check_no_state.sh" "$readelf" "$work/$name/libbesyn.a" \
    > "$work/$name/state.log" 2>&1; then a=passed; else a=failed; fi
  printf '%-20s %-8s %s\n' "$name" "$a" "$(sed 's/^.*: //' "$work/$name/state.log")"
  want=failed
  [ "$name" = real ] && want=passed
  [ "$a" = "$want" ] || status=1
done
exit $status
