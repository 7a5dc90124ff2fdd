#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The values half of the trace check, run natively without qemu: the
# driver (driver.c), built here, calls besyn_ from each FILE (an archive,
# linked in, or a shared library, loaded) with its own yn, and fails unless
# every call hands yn n and the exactly widened x and returns yn's result
# bit for bit, signalling NaNs, subnormals and doubles no float equals
# included. The steps of each call are check_trace.sh's, under qemu.
#
# usage: check_values.sh CC WORK FILE...
#   CC: this machine's C compiler (one word).
set -eu
cc=$1 work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"

# As trace.cmake builds the driver: no builtin yn, as it defines its own;
# dynamic symbols, for dladdr and for the shared library's yn to bind to;
# IEEE arithmetic, and no crtfastmath.o's flush-to-zero, whatever CFLAGS
# say.
ieee='-O2 -fno-fast-math -fno-unsafe-math-optimizations'
link='-rdynamic -Wl,-z,relro,-z,now -ldl'
# shellcheck disable=SC2086 # word lists
"$cc" ${CFLAGS-} $ieee -fno-builtin -c "$here/driver.c" -o "$work/driver.o"
# shellcheck disable=SC2086
"$cc" ${CFLAGS-} $ieee -fno-builtin -DBESYN_TRACE_DLOPEN "$here/driver.c" \
  -o "$work/dlopen_driver" ${LDFLAGS-} $link $ieee

status=0
i=0
for file; do
  i=$((i + 1))
  case $file in /*) ;; *) file=$(pwd)/$file ;; esac
  if [ "$(head -c 7 "$file")" = '!<arch>' ]; then
    # shellcheck disable=SC2086
    "$cc" ${CFLAGS-} "$work/driver.o" "$file" -o "$work/driver$i" ${LDFLAGS-} $link $ieee ||
      { echo "FAIL: the driver does not link with $file"; status=1; continue; }
    driver=$work/driver$i library=
  else
    driver=$work/dlopen_driver library=$file
  fi
  if "$driver" "$work/announced$i" ${library:+"$library"} > "$work/calls$i" 2>&1; then
    echo "passed: $file: $(grep -c '^call ' "$work/calls$i") calls, each returning yn's result"
  else
    echo "FAIL: $file:"
    grep -v '^call [0-9]*: n=[^:]*$' "$work/calls$i" | head -n 20
    status=1
  fi
done
exit $status
