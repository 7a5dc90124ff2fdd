#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# README.md's quick start, in its order, in a copy of the source tree: build
# and run the example, build and install, then the test command, then the
# install again. The installs go under DESTDIR, a root of this test's own,
# as sudo's stand-in (ldconfig, which would rewrite this machine's cache,
# is left out). Of the test command, this runs the configure step of its
# workflow, which decides where the suite builds and what it configures
# (the suite itself is what runs this test). The test command must leave
# the user's build/ as it was (an install's root-owned install_manifest.txt
# in it breaks the suite's own install; a cache re-targeted to the suite's
# /usr sends the next install there), and the next install must go where
# the first went, /usr/local.
#
# usage: quick_start.sh SOURCE_DIR BINARY_DIR README
set -eu
src=$1 bin=$2 readme=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC1091 # checked on its own
. "$here/lib.sh"
copy_user_tree "$src" "$bin" "$work/src"
for name in example install test; do
  one_block "run by tests/docs: quick-start-$name" "$readme" "$work/$name"
done
[ "$(cat "$work/test")" = "cmake --workflow --preset default --fresh" ] ||
  { echo "FAIL: the test command is not the one this test knows:"; cat "$work/test"; exit 1; }
echo 'cmake --preset default --fresh' > "$work/configure"

export DESTDIR="$work/root"
cat > "$work/sudo" << 'END'
sudo() { if [ "$1" = ldconfig ]; then echo "(ldconfig left out)"; else "$@"; fi; }
set -x
END
run() {  # STEP: a block, with the stand-in for sudo
  echo "== $1"
  cat "$work/$1"
  (cd "$work/src" && cat "$work/sudo" "$work/$1" | sh -e) > "$work/$1.log" 2>&1 ||
    { cat "$work/$1.log"; echo "FAIL: the quick start's $1 step fails"; exit 1; }
}
# FILES: what the last install put under DESTDIR, below it.
installed() { (cd "$DESTDIR" && find . ! -type d | sort); }

run example
run install
installed > "$work/first"
grep -q '^\./usr/local/lib/.*libbesyn\.so$' "$work/first" ||
  { cat "$work/first"; echo "FAIL: the install put no libbesyn.so into /usr/local"; exit 1; }
touch "$work/stamp"
sleep 1
run configure
status=0
changed=$(cd "$work/src" && find build -newer "$work/stamp" | sort)
if [ -n "$changed" ]; then
  echo "$changed" | head -n 5
  echo "FAIL: the test command changed the user's build/ ($(echo "$changed" | wc -l) files, the first above)"
  status=1
fi
rm -rf "$DESTDIR"
run install
installed > "$work/second"
if ! diff -u --label "first install" --label "after the test command" "$work/first" "$work/second" | head -n 12; then
  :
fi
if ! cmp -s "$work/first" "$work/second"; then
  echo "FAIL: after the test command, the install goes elsewhere (above: - the first, + the second)"
  status=1
fi
[ $status -eq 0 ] || exit 1
echo "the quick start in order: the test command left build/ alone, and both installs went to /usr/local ($(wc -l < "$work/first") files)"
