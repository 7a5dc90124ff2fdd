#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# check_build_depends.cmake where perl's Dpkg modules (Debian's
# libdpkg-perl, which dpkg-dev brings) can reduce the Build-Depends to an
# architecture's; exits 77 where they are missing.
#
# usage: check_build_depends.sh CMAKE SOURCE-DIR WORK
if ! perl -MDpkg::Deps -MDpkg::Control::Info -e 1 2> /dev/null; then
  echo "not run: perl's Dpkg modules not found (Debian's libdpkg-perl)"
  exit 77
fi
exec "$1" -DCONTROL="$2/packaging/debian/control" -DWORK="$3" -P "$2/tests/ci/check_build_depends.cmake"
