#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# README.md's blocks that .ci/debian-release runs, against the release
# rows of cmake/targets.json: each release whose row has the job
# debian-release has an install block, and the markers name no release
# without a row (.ci/debian-release --readme fails on either), so that a
# release is not first found lacking in its root.
#
# usage: check_readme_releases.sh CMAKE SOURCE-DIR WORK-DIR
set -u
cmake=$1 src=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
releases=$("$cmake" -DLIST=codename -DROWS=releases -DWHERE=jobs=debian-release \
  -P "$src/cmake/targets.cmake") || exit 1
[ -n "$releases" ] || { echo "FAIL: no release row of cmake/targets.json has the job debian-release"; exit 1; }
status=0
for release in $releases; do
  if bash "$src/.ci/debian-release" --readme "$release" "$work/$release"; then
    echo "$release: README.md's blocks: $(grep -c '^printf' "$work/$release/readme.sh")"
  else
    status=1
  fi
done
exit $status
