#!/bin/bash

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# .ci/releases.sh's architecture checks, which .ci/debian-package --arch
# and .ci/debian-root --arch run before making any root: an architecture
# is accepted only for a release whose row lists it, and runs natively or
# under its target row's qemu-user. Every architecture of every row, and
# every ci_architectures item, must be accepted and have a way to run.
#
# usage: check_release_arches.sh SOURCE-DIR WORK-DIR
set -euo pipefail
# shellcheck source=/dev/null
. "$1/.ci/releases.sh"
table=$1/cmake/targets.cmake err=$2/err
mkdir -p "$2"
bad=0
# SUITE ARCH WANT EMULATOR ("-": runs natively; WANT fail: not accepted).
while read -r suite arch want emulator; do
  got=pass
  release_arch_check "$suite" "$arch" 2> "$err" || got=fail
  if [ "$got" != "$want" ]; then
    echo "FAIL: $suite --arch $arch: $got, not $want"
    bad=1
  elif [ "$want" = fail ] && ! grep -q "^FAIL: $suite has no architecture '$arch': its architectures" "$err"; then
    echo "FAIL: $suite --arch $arch: not the architectures named:"; cat "$err"; bad=1
  fi
  if [ "$emulator" != . ] && [ "$(arch_emulator "$arch" 2> /dev/null || echo error)" != "${emulator#-}" ]; then
    echo "FAIL: $arch runs under '$(arch_emulator "$arch" 2>&1)', not '${emulator#-}'"
    bad=1
  fi
done << 'CASES'
sid arm64 pass qemu-aarch64
sid i386 pass -
sid mipsel fail .
bookworm mipsel pass .
trixie loong64 fail .
CASES
rm -f "$err"
arch_emulator no-such-arch > /dev/null 2>&1 && { echo "FAIL: no-such-arch has an emulator"; bad=1; }
# The table: each row's architectures are targets of it (by their GNU
# type), CI's among them. Each is looked up once: CMake and dpkg's Perl are
# slow under an emulator, where the package build runs this.
triplets=$(cmake -DLIST=triplet -P "$table")
declare -A seen=()
for suite in $(release_codenames); do
  arches=$(cmake -DRELEASE="$suite" -DFIELD=architectures -P "$table")
  [ -n "$arches" ] || { echo "FAIL: $suite's row has no architectures"; bad=1; }
  for arch in $arches; do
    [ -z "${seen[$arch]+set}" ] || continue
    seen[$arch]=1
    type=$(dpkg-architecture -f -a "$arch" -qDEB_HOST_GNU_TYPE 2> /dev/null || echo unknown)
    grep -qxF "$type" <<< "$triplets" || { echo "FAIL: $suite's $arch ($type) is no target row: it runs nowhere"; bad=1; }
  done
  for arch in $(cmake -DRELEASE="$suite" -DFIELD=ci_architectures -P "$table"); do
    grep -qxF "$arch" <<< "$arches" || { echo "FAIL: CI builds $suite's $arch, which its row does not list"; bad=1; }
  done
done
[ "$bad" -eq 0 ] || exit 1
echo "check_release_arches.sh: as expected"
