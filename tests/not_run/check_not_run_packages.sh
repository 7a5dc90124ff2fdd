#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# not_run_packages.txt against the release and architecture this runs on:
# each package it lists is in apt's package lists exactly where the
# release's row of the targets table does not say it "lacks" it, on any
# architecture or on this one (its "arch" part). Every row's "lacks", on
# each of its architectures, names listed packages only, wherever this
# runs. The release is the one Debian
# codename of apt's sources (bookworm, not bookworm-updates); madison reads
# the lists, not what is installed. Where apt cannot tell (no apt-cache,
# lists without libc6, sources of several releases, a release the table
# has no row for), the check is reported as not run by not_run.sh, which
# fails it under BESYN_REQUIRE_ALL_TESTS.
#
# usage: check_not_run_packages.sh NAME CMAKE TARGETS_CMAKE
name=$1 cmake=$2 targets=$3
here=$(dirname "$0")
listed=$here/not_run_packages.txt
table=${targets%.cmake}.json
not_run() { exec sh "$here/stand_in.sh" "$name" "$1"; }

rows=$("$cmake" -DLIST=codename -DROWS=releases -P "$targets" | tr '\n' ' ') || exit 1
packages=$(awk '$1 !~ /^#/ && NF { print $1 }' "$listed")
for row in $rows; do
  lacks=$("$cmake" -DRELEASE="$row" -DARCH=each -DFIELD=lacks -P "$targets") || exit 1
  printf '%s\n' "$lacks" | while read -r arch package; do
    [ -n "$package" ] || continue
    printf '%s\n' "$packages" | grep -qxF -- "$package" ||
      { echo "FAIL: $row lacks $package on $arch, by $table, which $listed does not list"; exit 1; }
  done || exit 1
done

command -v apt-cache > /dev/null || not_run "no apt-cache, to read this release's package lists"
releases=$(apt-cache policy 2>/dev/null |
  sed -n 's/^ *release .*o=Debian,.*n=\([a-z]*\),.*/\1/p' | sort -u | tr '\n' ' ')
case $releases in
  '') not_run "apt knows no Debian release (apt-get update fetches the lists)" ;;
  *' '?*) not_run "apt's sources name several releases: $releases" ;;
esac
release=${releases% }
case " $rows" in
  *" $release "*) ;;
  *) not_run "$table has no row for $release" ;;
esac
arch=$(dpkg --print-architecture 2> /dev/null) || not_run "no dpkg, to tell this machine's architecture"
lacks=$("$cmake" -DRELEASE="$release" -DARCH="$arch" -DFIELD=lacks -P "$targets") || exit 1
release="$release on $arch"
# has PACKAGE: the table does not say this release lacks it here.
has() { ! printf '%s\n' "$lacks" | grep -qxF -- "$1"; }

# The packages are names, split at blanks.
# shellcheck disable=SC2086
known=$(apt-cache madison libc6 $packages 2>/dev/null |
  awk -F '|' '{ gsub(/ /, "", $1); print $1 }' | sort -u)
printf '%s\n' "$known" | grep -qx libc6 ||
  not_run "apt's package lists for $release know no libc6 (apt-get update fetches them)"

status=0
for package in $packages; do
  if has "$package"; then says=has; else says=lacks; fi
  if printf '%s\n' "$known" | grep -qxF "$package"; then apt=has; else apt=lacks; fi
  if [ $says = $apt ]; then
    echo "$package: $release $apt it"
  else
    echo "FAIL: $package: $table says $release $says it, apt's lists say it $apt it"
    status=1
  fi
done
exit $status
