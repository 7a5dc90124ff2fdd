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
