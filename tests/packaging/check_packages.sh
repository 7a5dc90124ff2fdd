#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Builds the binary packages with CPack and checks that each holds exactly
# the files (and symbolic links) that an install of the same build holds.
#
# usage: check_packages.sh CPACK CPACK_CONFIG INSTALLED_PREFIX WORK [CONFIG]
set -eu
cpack=$1 cpack_config=$2 installed=$3 work=$4 config=${5:-}
status=0
fail() { echo "FAIL: $*"; status=1; }

rm -rf "$work"
mkdir -p "$work"
"$cpack" --config "$cpack_config" -B "$work" ${config:+-C "$config"} > "$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }

# Regular files and links, relative to the prefix, one a line, sorted.
(cd "$installed" && find . -type f -o -type l) | sed 's|^\./||' | sort > "$work/install.txt"
[ -s "$work/install.txt" ] || { echo "FAIL: nothing installed in $installed"; exit 1; }

# What tar lists under DIR/ (or ./DIR/), less directories.
members() { sed -n "s|^\(\./\)\{0,1\}$1/||p" | grep -v '/$' | grep -v '^$' | sort; }

compare() {
  if diff -u "$work/install.txt" "$work/$1.txt" > "$work/$1.diff"; then
    echo "$1: the same $(wc -l < "$work/install.txt") files as the install"
  else
    fail "$1 differs from the install (- install, + package):"
    cat "$work/$1.diff"
  fi
}

# The first file a pattern matches, or nothing.
first() { [ -e "$1" ] && echo "$1"; return 0; }

tgz=$(first "$work"/*.tar.gz)
if [ -n "$tgz" ]; then
  top=$(basename "$tgz" .tar.gz)
  tar -tzf "$tgz" | members "$top" > "$work/tgz.txt"
  compare tgz
else
  fail "cpack made no .tar.gz"
fi

deb=$(first "$work"/*.deb)
if [ -z "$deb" ]; then
  fail "cpack made no .deb"
elif ! command -v dpkg-deb > /dev/null 2>&1; then
  echo "dpkg-deb not found: the .deb's file list is not checked"
  exit 77
else
  dpkg-deb --fsys-tarfile "$deb" | tar -t | members usr > "$work/deb.txt"
  compare deb
  dpkg-deb --field "$deb" Package Version Architecture Depends
  # Links stay links, pointing within the package.
  dpkg-deb --contents "$deb" | grep -- ' -> ' || fail "the .deb holds no symbolic links"
fi
exit $status
