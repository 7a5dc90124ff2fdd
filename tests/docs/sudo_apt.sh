# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Read by run_blocks.sh before a block of "sudo apt-get install PACKAGE..."
# lines: each runs as apt-get's simulation of that install, which resolves
# every package and its dependencies in this machine's package lists and
# installs nothing. A machine whose apt has no package lists cannot tell.
# "sudo apt-get update" is taken as done: the lists are this machine's.
lists=/var/lib/apt/lists
found=
for list in "$lists"/*_Packages*; do [ -e "$list" ] && found=1; done
if [ -z "$found" ]; then
  echo "apt has no package lists in $lists (apt-get update): cannot check the packages"
  exit 77
fi
sudo() {
  [ "$*" != "apt-get update" ] || return 0
  [ "$1 $2" = "apt-get install" ] || { echo "FAIL: not an apt-get install: sudo $*"; return 1; }
  shift 2
  apt-get --simulate --quiet install "$@" > /dev/null
}
