# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT


# shellcheck shell=sh
# Shared by the tests that run a document's commands in a copy of the tree;
# sourced, with $here set to this directory.

# copy_user_tree SOURCE_DIR BINARY_DIR DEST: the source tree as a user has
# it, without git's directory and without build trees, this one included.
copy_user_tree() {
  skip=./build
  case $2 in "$1"/*) skip=./${2#"$1"/} ;; esac
  mkdir "$3"
  tar -C "$1" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude="$skip" -cf - . |
    tar -C "$3" -xf -
}

# one_block MARKER FILE OUT: the commands of the one block of FILE marked
# "MARKER", into OUT; fails unless exactly one block is so marked.
one_block() {
  # shellcheck disable=SC2154 # $here is the sourcing script's
  awk -v marker="$1" -v man=0 -f "$here/../profile/extract.awk" "$2" > "$3"
  [ "$(grep -c '^# from ' "$3")" -eq 1 ] ||
    { echo "FAIL: $2 has no one block marked ${1#run by tests/docs: }"; exit 1; }
  sed -i 1d "$3"
}
