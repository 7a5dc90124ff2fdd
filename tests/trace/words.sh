# shellcheck shell=sh
# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The trace scripts' arguments hold commands (an emulator with its
# options, a compiler with its flags) as a count and that many words:
# words quotes them again, for eval.
quote() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g")"; }
words() { # COUNT WORDS...: the first COUNT words, quoted for eval
  count=$1 list=
  shift
  while [ "$count" -gt 0 ]; do list="$list $(quote "$1")"; shift; count=$((count - 1)); done
  printf '%s' "$list"
}
