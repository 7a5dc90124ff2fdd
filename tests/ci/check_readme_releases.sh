#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# README.md's blocks that .ci/debian-release runs, against the release
# rows of cmake/targets.json: each release whose row has the job
# debian-release has an install block, and the markers name no release
# without a row (.ci/debian-release --readme fails on either), so that a
# release is not first found lacking in its root. And the blocks run on a
# release's amd64 root, which "lacks" is written for (.ci/debian-root
# makes roots of the CI machine's architecture), install no package
# of tests/not_run/not_run_packages.txt that its row "lacks", and each
# that it does not lack: a block naming a package one release lacks fails
# there as a whole, and a tool left out fails the tests that need it.
#
# usage: check_readme_releases.sh CMAKE SOURCE-DIR WORK-DIR
set -u
cmake=$1 src=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
releases=$("$cmake" -DLIST=codename -DROWS=releases -DWHERE=jobs=debian-release \
  -P "$src/cmake/targets.cmake") || exit 1
[ -n "$releases" ] || { echo "FAIL: no release row of cmake/targets.json has the job debian-release"; exit 1; }
listed=$(awk '$1 !~ /^#/ && NF { print $1 }' "$src/tests/not_run/not_run_packages.txt")
status=0
for release in $releases; do
  if ! bash "$src/.ci/debian-release" --readme-for amd64 "$release" "$work/$release"; then
    status=1
    continue
  fi
  echo "$release: README.md's blocks: $(grep -c '^printf' "$work/$release/readme.sh")"
  # The packages of its "sudo apt-get install" commands, as the blocks' heads show them.
  installed=" $(sed -n 's/^printf .*): //p' "$work/$release/readme.sh" | tr ';' '\n' |
    sed -n 's/^ *sudo apt-get install //p' | tr -s " '\n" '  ') "
  lacks=" $("$cmake" -DRELEASE="$release" -DFIELD=lacks -P "$src/cmake/targets.cmake" | tr '\n' ' ') "
  for package in $listed; do
    case $lacks in *" $package "*) lacked=yes ;; *) lacked=no ;; esac
    case $installed in *" $package "*) ins=yes ;; *) ins=no ;; esac
    case $lacked:$ins in
      yes:yes) echo "FAIL: $release: README.md installs $package there, which its row lacks"; status=1 ;;
      no:no) echo "FAIL: $release: README.md does not install $package there, which its row does not lack"; status=1 ;;
    esac
  done
done
exit $status
