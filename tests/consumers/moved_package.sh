#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The installed tree works out of its build's reach: copies PREFIX to MOVED,
# fails if any file there names the source tree, the build tree or PREFIX
# by its absolute path (a package that does works only on the machine and
# in the place it was made), then runs COMMAND, a consumer of MOVED. The
# libraries are left to check_hardening.sh (exports.hardening*): a
# sanitizer build's instrumentation names its sources, and such a build
# ships nowhere.
#
# usage: moved_package.sh PREFIX MOVED SOURCE_DIR BINARY_DIR COMMAND...
set -eu
prefix=$1 moved=$2 source_dir=$3 binary_dir=$4
shift 4
rm -rf "$moved"
cp -R "$prefix" "$moved"

status=0
for dir in "$source_dir" "$binary_dir" "$prefix"; do
  real=$(cd "$dir" && pwd -P)
  for path in $(printf '%s\n' "$dir" "$real" | sort -u); do
    named=$(find "$moved" -type f ! -name '*.a' ! -name '*.so*' -exec env LC_ALL=C grep -laF "$path" {} + |
      sed "s|^$moved/||" | tr '\n' ' ')
    [ -z "$named" ] || { echo "FAIL: these installed files name $path: $named"; status=1; }
  done
done
[ $status -eq 0 ] || exit 1
echo "no installed file names the source tree, the build tree or $prefix"
exec "$@"
