#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The manual page lints clean: groff with man(7) macros and every warning
# reports nothing.
#
# usage: lint_man.sh GROFF PAGE
set -eu
groff=$1 page=$2
if ! out=$("$groff" -man -ww -z "$page" 2>&1); then
  echo "FAIL: groff failed on $page"; echo "$out"; exit 1
fi
if [ -n "$out" ]; then
  echo "FAIL: groff -man -ww -z $page reports:"; echo "$out"; exit 1
fi
echo "groff -man -ww -z $page: clean"
