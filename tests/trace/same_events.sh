#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The trace's two producers agree: check_trace.sh runs on each FILE under
# qemu-user with the plugin (plugin.c) and under valgrind's lackey
# (lackey_events.c), and the events of both must be the same, step for
# step, but for the instruction addresses ("at ..."), which differ with
# where each loads the program. Each trace must also pass.
#
# usage: same_events.sh WORK PLUGIN LACKEY_EVENTS VALGRIND DRIVER_OBJECT DLOPEN_DRIVER
#                       N EMULATOR(N words: qemu-user, then its options or loader) M CC(M words) FILE...
set -u
work=$1 plugin=$2 lackey=$3 valgrind=$4 object=$5 dlopen_driver=$6
shift 6
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/trace/words.sh
. "$here/words.sh"
n=$1
qemu=$(words "$@")
# What follows qemu-user itself: what runs the program (the loader) is the
# same under valgrind.
rest=$(shift 2 && words $((n - 1)) "$@")
shift $((n + 1))
m=$1
cc=$(words "$@")
shift $((m + 1))
rm -rf "$work" && mkdir -p "$work" || exit 1

status=0
i=0
for file; do
  i=$((i + 1))
  for producer in plugin lackey; do
    if [ $producer = plugin ]; then
      eval "set -- $(quote "$plugin") $n $qemu $cc"
    else
      eval "set -- $(quote "$lackey") $((n + 1)) $(quote "$lackey") $(quote "$valgrind") $rest $cc"
    fi
    p=$1
    shift
    sh "$here/check_trace.sh" "$p" "$object" "$dlopen_driver" "$work/$producer$i" "$file" "$@" \
      > "$work/$producer$i.log" 2>&1 ||
      { echo "FAIL: $file under the $producer:"; cat "$work/$producer$i.log"; status=1; }
    sed 's/ at [0-9a-f]*$//' "$work/$producer$i/trace" > "$work/$producer$i.events"
  done
  if diff -u "$work/plugin$i.events" "$work/lackey$i.events" > "$work/diff$i"; then
    echo "same events: $file ($(wc -l < "$work/plugin$i.events") lines)"
  else
    echo "FAIL: the producers' events differ on $file (- plugin, + lackey):"
    head -n 40 "$work/diff$i"
    status=1
  fi
done
exit $status
