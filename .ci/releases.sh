# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The Debian releases CI knows, for bash scripts that source this file:
# the release rows of cmake/targets.json, by codename. A script that takes
# a SUITE accepts these and no other, so that a misspelt one fails before
# any root is made.
release_codenames() { # the codenames, one a line, in the table's order
  cmake -DLIST=codename -DROWS=releases -P "$(dirname "${BASH_SOURCE[0]}")/../cmake/targets.cmake"
}
release_check() { # SUITE: fails, naming the table's codenames, unless SUITE is one
  local known
  known=$(release_codenames) || return 1
  if ! grep -qxF -- "$1" <<< "$known"; then
    echo "FAIL: unknown suite '$1': the releases of cmake/targets.json are $(paste -sd ' ' <<< "$known")" >&2
    return 1
  fi
}
release_arch_check() { # SUITE ARCH: fails, naming SUITE's architectures, unless ARCH is one
  local known
  known=$(cmake -DRELEASE="$1" -DFIELD=architectures -P "$(dirname "${BASH_SOURCE[0]}")/../cmake/targets.cmake") ||
    return 1
  if ! grep -qxF -- "$2" <<< "$known"; then
    echo "FAIL: $1 has no architecture '$2': its architectures in cmake/targets.json are $(paste -sd ' ' <<< "$known")" >&2
    return 1
  fi
}
# ARCH's programs run on this machine natively, or under the emulator of
# the target row of its GNU type (arm64's aarch64-linux-gnu): the name of
# that qemu-user, or nothing for a row that runs natively (i386's i686).
arch_emulator() { # ARCH
  local table type emulator
  table=$(dirname "${BASH_SOURCE[0]}")/../cmake/targets.cmake
  type=$(dpkg-architecture -f -a "$1" -qDEB_HOST_GNU_TYPE 2> /dev/null) ||
    { echo "FAIL: dpkg-architecture does not know the architecture '$1'" >&2; return 1; }
  emulator=$(cmake -DTARGET="$type" -DFIELD=emulator -P "$table" 2>&1) ||
    { echo "FAIL: $1's GNU type $type is no target of cmake/targets.json" >&2; return 1; }
  head -n 1 <<< "$emulator"
}
