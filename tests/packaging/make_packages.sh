#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Makes the binary packages with CPack, as a release does, and unpacks the
# Debian packages into one directory, as installing both would lay them out.
#
# usage: make_packages.sh CPACK CPACK_CONFIG WORK [CONFIG]
set -eu
cpack=$1 cpack_config=$2 work=$3 config=${4:-}

rm -rf "$work"
mkdir -p "$work/unpacked"
"$cpack" --config "$cpack_config" -G 'TGZ;DEB' -B "$work" ${config:+-C "$config"} \
  > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
rm -rf "$work/_CPack_Packages"
for deb in "$work"/*.deb; do
  [ -e "$deb" ] || { echo "FAIL: cpack made no .deb"; exit 1; }
  dpkg-deb -x "$deb" "$work/unpacked"
  echo "$(basename "$deb"): $(dpkg-deb --field "$deb" Depends)"
done
