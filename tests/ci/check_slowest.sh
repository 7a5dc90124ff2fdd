#!/bin/bash
# SPDX-FileCopyrightText: 2027 The besyn developers
#
# SPDX-License-Identifier: MIT

# .ci/not-run.sh's slowest, as .ci/debian-package runs it (set -e and
# pipefail), on a ctest log too long for one write of a pipe: it prints
# the ten slowest tests, slowest first, and the run's time, and the script
# goes on after it (a pipe closed early ended the script, silently, on a
# build that had passed).
#
# usage: check_slowest.sh SOURCE-DIR WORK-DIR
set -euo pipefail
work=$2
rm -rf "$work"
mkdir -p "$work"
for i in $(seq 1 3000); do
  printf '%4d/3000 Test #%d: t.test_%d ..........   Passed   %d.%d sec\n' "$i" "$i" "$i" $((i / 10)) $((i % 10))
done > "$work/log"
echo 'Total Test time (real) = 123.45 sec' >> "$work/log"
bad=0
for run in $(seq 1 10); do
  if ! bash -c 'set -euo pipefail; . "$1/.ci/not-run.sh"; slowest "$2" > "$3"; echo went on' _ \
    "$1" "$work/log" "$work/out" | grep -qx 'went on'; then
    echo "FAIL: run $run: the script ended in slowest"
    bad=1
  fi
done
want=$(for i in $(seq 3000 -1 2991); do printf '  %d.%d s  t.test_%d (Passed)\n' $((i / 10)) $((i % 10)) "$i"; done)
want+=$'\nTotal Test time (real) = 123.45 sec'
if [ "$(cat "$work/out")" != "$want" ]; then
  echo "FAIL: slowest printed:"
  cat "$work/out"
  bad=1
fi
[ "$bad" -eq 0 ] && echo "check_slowest.sh: ten runs went on, with the ten slowest tests and the run's time"
