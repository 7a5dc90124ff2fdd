#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# What a flag set (cmake/flags/NAME.cmake, BESYN_FLAGS_EXPECT) says it
# changes in the built libraries, checked: each EXPECTATION is
#   "calls SYMBOL"     the library references SYMBOL (undefined in the
#                      archive, imported by the shared library)
#   "calls no SYMBOL"  it does not
# so that flags that do not reach the library's compiler fail here.
#
# usage: check_flags_expected.sh NM EXPECTATION... -- LIBRARY...
set -u
nm=$1
shift
expectations=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  expectations="$expectations$1
"
  shift
done
[ $# -gt 1 ] || { echo "FAIL: no library to check"; exit 1; }
shift
[ -n "$expectations" ] || { echo "FAIL: no expectation to check"; exit 1; }

status=0
for lib; do
  # An archive's undefined symbols; a shared library's imports, without
  # their version.
  case $lib in
    *.a) calls=$("$nm" -u "$lib" | awk 'NF >= 2 { print $2 }') ;;
    *) calls=$("$nm" -D --undefined-only "$lib" | awk 'NF >= 2 { s = $2; sub(/@.*/, "", s); print s }') ;;
  esac || { echo "FAIL: $nm cannot read $lib"; status=1; continue; }
  while read -r expectation; do
    [ -n "$expectation" ] || continue
    case $expectation in
      "calls no "*) symbol=${expectation#calls no } want=no ;;
      "calls "*) symbol=${expectation#calls } want=yes ;;
      *) echo "FAIL: unknown expectation: $expectation"; status=1; continue ;;
    esac
    if printf '%s\n' "$calls" | grep -qxF "$symbol"; then got=yes; else got=no; fi
    if [ "$got" = "$want" ]; then
      echo "$lib: $expectation"
    else
      echo "FAIL: $lib: not as the flags expect ($expectation); it calls: $(printf '%s\n' "$calls" | tr '\n' ' ')"
      status=1
    fi
  done << EOF
$expectations
EOF
done
exit $status
