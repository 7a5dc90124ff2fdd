#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The library's whole link-time surface: besyn_ is the only defined global
# symbol of the archive and of the shared library, it carries no symbol
# version, the archive needs nothing but yn, the profiler hook, the
# platform's PIC helpers and the target's soft-float widening, the shared
# library needs only the target's libm and libc (and, for that widening,
# libgcc_s), takes only yn, the hook and that widening from them, maps no
# code writable, and is bound at load time; and neither holds writable or
# thread-local data (check_no_state.sh).
#
# HOOKS are the profiler hooks -pg may call on the target, and SHARED_HOOKS
# what the shared library imports for them (default HOOKS): the target's
# row of cmake/targets.json (cmake -DTARGET=<triplet> -DFIELD=hooks -P
# cmake/targets.cmake). Each list is one argument, names between spaces.
#
# usage: check_exports.sh NM READELF libbesyn.a libbesyn.so HOOKS [SHARED_HOOKS]
set -eu
nm=$1 readelf=$2 archive=$3 shared=$4 hooks=$5 shared_hooks=${6:-$5}
status=0
[ -n "$hooks" ] || { echo "FAIL: no profiler hook named for this target"; exit 1; }

# one_hook SYMBOLS HOOKS: whether the sorted symbols are the helpers, one
# of the hooks, and yn.
one_hook() {
  for hook in $2; do
    [ "$1" = "$(echo "${helpers}$hook yn" | tr ' ' '\n' | LC_ALL=C sort | tr '\n' ' ')" ] && return 0
  done
  return 1
}

fail() { echo "FAIL: $*"; status=1; }

# PIC helpers the compiler may reference or emit on its own: the GOT base,
# i686's hidden get_pc_thunk (weak, in a COMDAT group) and ppc64le's TOC
# base.
pic_helpers='^(_GLOBAL_OFFSET_TABLE_|_gp_disp|__x86\.get_pc_thunk\..*|\.TOC\.)$'

defined=$("$nm" -g --defined-only "$archive" | awk 'NF >= 3 { print $3 }' |
  grep -Ev "$pic_helpers" | sort -u | tr '\n' ' ')
[ "$defined" = "besyn_ " ] || fail "archive defines: $defined"

# What the target's ABI adds: its libc's and libm's sonames, and on 32-bit
# ARM with soft float (armel) libgcc's __aeabi_f2d, the widening of x,
# which the C++ driver links from libgcc_s.so.1 (as libgfortran, which every
# Fortran program there loads, needs it too).
machine=$("$readelf" -h "$shared" | sed -n 's/^ *Machine: *//p')
abi_flags=$("$readelf" -h "$shared" | sed -n 's/^ *Flags: *//p')
helpers='' libs='libc.so.6 libm.so.6 '
case "$machine" in
  Alpha) libs="libc.so.6.1 libm.so.6.1 " ;;
  ARM) case "$abi_flags" in
         *soft-float*) helpers="__aeabi_f2d " libs="libc.so.6 libgcc_s.so.1 libm.so.6 " ;;
       esac ;;
esac

undefined=$("$nm" -u "$archive" | awk 'NF >= 2 { print $2 }' |
  grep -Ev "$pic_helpers" | LC_ALL=C sort -u | tr '\n' ' ')
one_hook "$undefined" "$hooks" ||
  fail "archive references: $undefined (expected ${helpers}one of '$hooks', and yn)"

dynamic=$("$nm" -D --defined-only "$shared" | awk 'NF >= 3 { print $3 }' |
  sort -u | tr '\n' ' ')
[ "$dynamic" = "besyn_ " ] || fail "shared library exports: $dynamic"

# An unversioned export shows as besyn_ alone, never besyn_@VERSION, and the
# library defines no version nodes.
"$readelf" -W --dyn-syms "$shared" | grep -Eq ' besyn_$' ||
  fail "besyn_ carries a symbol version"
if "$readelf" -W -V "$shared" | grep -q '.gnu.version_d'; then
  fail "shared library defines symbol versions"
fi

needed=$("$readelf" -d "$shared" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
  LC_ALL=C sort | tr '\n' ' ')
[ "$needed" = "$libs" ] || fail "shared library needs: $needed (expected $libs)"

# What the shared library takes from them: yn, the profiler hook and on
# armel the widening. On 32-bit POWER glibc links a private _mcount into
# each module (from libc_nonshared.a); that copy must stay local, and it
# calls __mcount_internal.
imports=$("$nm" -D --undefined-only "$shared" |
  awk '$1 == "U" { s = $2; sub(/@.*/, "", s); print s }' | LC_ALL=C sort -u | tr '\n' ' ')
one_hook "$imports" "$shared_hooks" ||
  fail "shared library imports: $imports (expected ${helpers}one of '$shared_hooks', and yn)"

# No segment both writable and executable. GNU ld makes one on SPARC and
# PA-RISC for every shared library (their PLTs); on 32-bit POWER it does so
# when profiling forces the old PLT, which the library's link avoids.
if ! "$readelf" -h "$shared" | grep -Eq 'Machine:.*(Sparc|SPARC|HPPA)'; then
  "$readelf" -lW "$shared" | awk '$1 == "LOAD" && / RWE 0x/ { f = 1 } END { exit !f }' &&
    fail "shared library has a writable and executable segment"
fi

# Bound at load time: on MIPS, lazy binding of the profiler hook from a
# thread other than main breaks the hook's calling sequence.
"$readelf" -d "$shared" | grep -Eq '\((FLAGS|FLAGS_1)\).*\bNOW\b' ||
  fail "shared library is not linked with -z now"

soname=$("$readelf" -d "$shared" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
case "$soname" in
  libbesyn.so.[0-9]*) ;;
  *) fail "SONAME is '$soname'" ;;
esac

sh "$(dirname "$0")/check_no_state.sh" "$readelf" "$archive" "$shared" || status=1

[ $status -eq 0 ] && echo "exports: besyn_ only; needs: $needed; SONAME $soname"
exit $status
