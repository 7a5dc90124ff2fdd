#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# What ships is machine code only: no object of the archive or the shared
# library carries LTO bytecode (gcc's .gnu.lto_* sections, an LLVM .llvmbc
# section, or a bitcode file in place of an ELF object), which a caller's
# link-time optimisation would compile again without the profiler hook.
#
# usage: check_machine_code.sh READELF LIBRARY...
set -eu
readelf=$1
shift
status=0
for lib; do
  if ! sections=$("$readelf" -SW "$lib" 2>&1) || echo "$sections" | grep -q 'Not an ELF'; then
    echo "FAIL: $lib holds something other than ELF objects (LLVM bitcode?)"
    status=1
  elif echo "$sections" | grep -Eq '\.gnu\.lto_|\.llvmbc|\.llvm\.lto'; then
    found=$(echo "$sections" | grep -Eo '\.gnu\.lto_[^ .]*|\.llvmbc|\.llvm\.lto' |
      sort -u | tr '\n' ' ')
    echo "FAIL: $lib carries LTO bytecode: $found"
    status=1
  else
    echo "$lib: machine code only"
  fi
done
exit $status
