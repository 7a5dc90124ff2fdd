#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# DOC states each PHRASE, as the build or a report gives it: each must be
# found in DOC, with any run of spaces and line breaks read as one space,
# and a number's groups of digits (300 000) read as one number (300000).
#
# usage: check_stated.sh DOC PHRASE...
set -u
doc=$1
shift
# The text with the space in each number's groups of digits taken out.
groups() { sed -e ':a' -e 's/\([0-9]\) \([0-9][0-9][0-9]\)\([^0-9]\|$\)/\1\2\3/' -e 'ta'; }
text=$(tr -s ' \n' '  ' < "$doc" | groups)
status=0
for phrase; do
  case $text in
    *"$(printf '%s\n' "$phrase" | groups)"*) echo "$doc states: $phrase" ;;
    *) echo "FAIL: $doc does not state: $phrase"; status=1 ;;
  esac
done
exit $status
