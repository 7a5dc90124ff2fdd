#!/bin/bash

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# .ci/lint checks every shell script git knows of: in a fixture tree, the
# scripts it finds are exactly the shell scripts there (by suffix, or by a
# #! line naming sh, bash, dash or ksh, directly or through env); in the
# source tree, when it is a git checkout, every file with a #! line that it
# does not check names an interpreter that is no shell.
#
# usage: check_lint.sh SOURCE-DIR WORK-DIR
set -euo pipefail
src=$(realpath "$1") work=$2
command -v git > /dev/null || { echo "git not found (Debian's git): .ci/lint reads what git tracks"; exit 77; }
rm -rf "$work"
mkdir -p "$work/tree/.ci"
cd "$work/tree"
bad=0

cp "$src/.ci/lint" .ci/lint
# NAME FIRST-LINE CHECKED: yes or no
while IFS='|' read -r name first checked; do
  mkdir -p "$(dirname "$name")"
  printf '%s\necho %s\n' "$first" "$name" > "$name"
  [ "$checked" = no ] || echo "$name" >> expected
done << 'EOF'
lib.sh|# sourced, no #! line|yes
tests/run.sh|#!/bin/bash|yes
plain|#!/bin/sh|yes
errexit|#!/bin/sh -e|yes
bash|#!/bin/bash|yes
dash|#!/bin/dash|yes
ksh|#!/bin/ksh|yes
spaced|#! /bin/bash -eu|yes
env-bash|#!/usr/bin/env bash|yes
env-sh|#!/usr/bin/env sh|yes
env-split|#!/usr/bin/env -S bash -e|yes
env-assign|#!/usr/bin/env LC_ALL=C sh|yes
debian/rules|#!/usr/bin/make -f|no
tool.awk|#!/usr/bin/awk -f|no
tool|#!/usr/bin/python3|no
env-perl|#!/usr/bin/env perl|no
zsh|#!/usr/bin/zsh|no
in-sh-dir|#!/opt/sh/bin/perl|no
bashful|#!/usr/bin/bashful|no
commented|# #!/bin/sh|no
data.txt|plain text|no
EOF
git init -q .
echo ignored > .gitignore
git add .
# Not yet added, and ignored.
printf '#!/bin/sh\n' > new-script
echo new-script >> expected
printf '#!/bin/sh\n' > ignored
echo .ci/lint >> expected

if ! diff -u --label 'shell scripts' --label 'checked by .ci/lint' \
  <(sort expected) <(.ci/lint --list-scripts | sort); then
  echo "FAIL: .ci/lint does not check exactly the fixture's shell scripts (- missed, + not one)"
  bad=1
fi

# The source tree: each file git tracks that has a #! line and is not
# checked, by the program it names.
if git -C "$src" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  cd "$src"
  checked=$(.ci/lint --list-scripts | sort)
  unchecked=$(git ls-files | sort | comm -23 - <(echo "$checked") | while IFS= read -r f; do
    first=
    [ ! -f "$f" ] || IFS= read -r first < "$f" 2> /dev/null || :
    [[ $first == '#!'* ]] || continue
    case ${first#'#!'} in
      */make\ -f | */awk\ -f | */python3 | */perl) ;;
      *) echo "$f: $first" ;;
    esac
  done)
  if [ -n "$unchecked" ]; then
    echo "FAIL: files with a #! line that .ci/lint does not check, and whose program this test does not know:"
    echo "$unchecked"
    bad=1
  fi
  echo "the source tree: $(echo "$checked" | wc -l) scripts checked"
else
  echo "the source tree is not a git checkout: only the fixture is checked"
fi
[ "$bad" -eq 0 ] || exit 1
echo "check_lint.sh: as expected"
