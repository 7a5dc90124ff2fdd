#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Runs code blocks of a document as written, in order, against the suite's
# own install (PREFIX, its libraries in LIBDIR). Each NAME is the one block
# marked "run by tests/docs: NAME" in the DOCs (Markdown, or a manual page:
# DOC ending in .1 to .9; see tests/profile/extract.awk).
# A NAME with a dot is a file the reader saves (demo.f90, CMakeLists.txt):
# it is written into the empty directory the commands run in. Any other
# NAME is a block of shell commands, run there with "sh -ex"; where its
# lines start with "$ ", it is a session: the commands are those lines, and
# what they print must be the block's other lines. The test prefix stands in
# for /usr/local, which the commands name as /usr/local/lib and
# /usr/local/include (any other use of /usr/local fails) and which
# compilers, pkg-config, CMake and the loader search by default: LIBRARY_PATH,
# PKG_CONFIG_LIBDIR (so that no other besyn is found), CMAKE_PREFIX_PATH
# and LD_LIBRARY_PATH name it. With -p, the shell file PREAMBLE is run
# first in each shell block's shell (to stand in for sudo, say).
#
# usage: run_blocks.sh [-p PREAMBLE] PREFIX LIBDIR DOC... -- NAME...
set -eu
preamble=/dev/null
if [ "$1" = -p ]; then preamble=$2; shift 2; fi
prefix=$1 libdir=$2
shift 2
here=$(dirname "$0")
docs=
while [ "$1" != -- ]; do docs="$docs $1"; shift; done
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"

# A replacement text for sed's s|||: \, | and & stand for themselves.
quote() { printf '%s\n' "$1" | sed 's/[\\|&]/\\&/g'; }

for name in "$@"; do
  for doc in $docs; do
    man=0
    case $doc in *.[1-9]) man=1 ;; esac
    awk -v marker="run by tests/docs: $name" -v man=$man \
      -f "$here/../profile/extract.awk" "$doc"
  done > "$work/block"
  found=$(grep -c '^# from ' "$work/block" || :)
  if [ "$found" -ne 1 ]; then
    echo "FAIL: $found blocks marked \"run by tests/docs: $name\" in$docs, expected 1"
    exit 1
  fi
  sed 1d "$work/block" > "$work/text"
  case $name in
    *.*)
      echo "== $name, as $(sed -n '1s/^# from //p' "$work/block") gives it"
      cp "$work/text" "$work/run/$name"
      continue ;;
  esac
  sed -e "s|/usr/local/lib|$(quote "$libdir")|g" \
      -e "s|/usr/local/include|$(quote "$prefix/include")|g" "$work/text" > "$work/commands"
  if grep -n '/usr/local' "$work/commands"; then
    echo "FAIL: block $name names /usr/local other than as lib or include"
    exit 1
  fi
  session=0
  if grep -q '^\$ ' "$work/commands"; then
    session=1
    sed -n 's/^\$ //p' "$work/commands" > "$work/$name.cmds"
    grep -v '^\$ ' "$work/commands" > "$work/$name.expected" || :
  else
    cp "$work/commands" "$work/$name.cmds"
  fi
  echo "== $name, with the test prefix:"
  cat "$work/$name.cmds"
  { cat "$preamble"; [ $session = 1 ] || echo 'set -x'; cat "$work/$name.cmds"; } > "$work/$name.sh"
  status=0
  (cd "$work/run" && env -u PKG_CONFIG_PATH PKG_CONFIG_LIBDIR="$libdir/pkgconfig" \
    LIBRARY_PATH="$libdir" LD_LIBRARY_PATH="$libdir" CMAKE_PREFIX_PATH="$prefix" \
    sh -e "../$name.sh") > "$work/$name.out" 2> "$work/$name.err" || status=$?
  if [ $status -ne 0 ]; then
    cat "$work/$name.out" "$work/$name.err"
    [ $status -ne 77 ] || exit 77   # the preamble found that it cannot check
    echo "FAIL: block $name fails as documented"
    exit 1
  fi
  cat "$work/$name.err" "$work/$name.out"
  if [ $session = 1 ]; then
    if ! diff -u --label documented --label printed "$work/$name.expected" "$work/$name.out"; then
      echo "FAIL: block $name prints other than it shows (- documented, + printed)"
      exit 1
    fi
    echo "as documented, block $name prints what it shows"
  fi
done
