#!/bin/bash

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# .ci/cells.sh, CI's cell runner, with fake cells.
#   fail_run  a run fails when a cell or a background cell fails, and
#             reports each cell; a run of passing cells passes; a failed
#             cell shows its end, not its whole output; with one lane,
#             background cells run one at a time
#   lanes     with 2 lanes two background cells run at once and the third
#             waits, then takes the lane that frees first while the other
#             is still busy; with 1 lane they run one after another, in
#             the order they were started; a CELLS_LANES that is no number
#             of lanes stops the run
#   stop      background work ends when the run exits early (an error
#             under set -e, or SIGTERM)
#             (ci.cells_stop_without_init runs it under no_reaper, where
#             the stopped cells' orphans stay zombies, as in a root without
#             an init)
#   presets   a configure preset without a workflow preset fails
#
# usage: check_cells.sh CASE SOURCE-DIR WORK-DIR
set -euo pipefail
case_=$1 cells=$(realpath "$2/.ci/cells.sh") work=$3
# The cases set the lanes they need; the caller's would change what they see.
unset CELLS_LANES
rm -rf "$work"
mkdir -p "$work"
cd "$work"
bad=0
fail() {
  echo "FAIL: $*"
  bad=1
}

# run NAME: runs the script NAME.sh (after the runner is sourced) into
# NAME.out, and sets status.
run() {
  status=0
  { echo 'set -euo pipefail'; echo ". $cells"; cat "$1.sh"; } > "$1.run"
  timeout -k 5 60 bash "$1.run" > "$1.out" 2>&1 || status=$?
}
# gone PID: the process has ended within 10 s. A zombie has: `kill -0`
# still reaches it until its parent reaps it, and an orphan's parent is
# PID 1, which in a root without an init (a package build's) may never
# reap it. 10 s, as a busy machine may take a while to end a process that
# has its SIGTERM or SIGKILL. Without /proc, `kill -0` is all there is.
gone() {
  local i line
  for ((i = 0; i < 100; i++)); do
    if [ -r /proc/self/stat ]; then
      read -r line 2> /dev/null < "/proc/$1/stat" || return 0
      # The state follows the command name, which may hold ") ".
      case ${line##*) } in Z\ *) return 0 ;; esac
    else
      kill -0 "$1" 2> /dev/null || return 0
    fi
    sleep 0.1
  done
  return 1
}
# has NAME EXTENDED-REGEX...: each is a line of NAME.out
has() {
  local name=$1 re
  shift
  for re in "$@"; do
    grep -Eq -- "$re" "$name.out" || fail "$name: no line matches '$re'"
  done
}

case $case_ in
  fail_run)
    # Each background cell takes a lock directory for a while: run at once,
    # one of them finds it taken.
    cat > passing.sh << 'EOF'
CELLS_LANES=1
cells_init ci-passing
cell_bg bg-a sh -c 'mkdir lock && sleep 1 && rmdir lock'
cell_bg bg-b sh -c 'mkdir lock && sleep 1 && rmdir lock'
cell a true
cell b sh -c 'echo b passes'
cells_wait
cells_report
EOF
    run passing
    [ "$status" -eq 0 ] || fail "a run of passing cells exits $status"
    has passing '^bg-a +passed ' '^bg-b +passed ' '^a +passed ' '^b +passed ' \
      '^cells: 4 passed, 0 failed out of 4, in [0-9.]+ minutes$'
    grep -qx 'b passes' ci-passing/b.log || fail "b's output is not in its log"

    # A cell that prints 100000 lines, one whose ctest fails after 50000
    # lines of output, a background cell that fails, one that passes; the
    # cells after a failure still run.
    cat > failing.sh << 'EOF'
cells_init ci-failing
cell_bg bg-fails sh -c 'echo background output; echo the background reason; exit 3'
cell_bg bg-passes sleep 1
cell noisy sh -c 'seq 100000; echo the noisy reason; exit 2'
cell tests sh -c 'seq 50000; printf "%s\n" "" "97% tests passed, 1 tests failed out of 30" "" \
  "Total Test time (real) =   1.00 sec" "" "The following tests FAILED:" \
  "	 12 - shape.static (Failed)" "Errors while running CTest"; exit 8'
cell after true
cells_wait
cells_report
EOF
    run failing
    [ "$status" -ne 0 ] || fail "a run with failed cells exits 0"
    has failing '^noisy +failed ' '^tests +failed ' '^bg-fails +failed ' \
      '^bg-passes +passed ' '^after +passed ' \
      '^cells: 2 passed, 3 failed out of 5, in [0-9.]+ minutes$' \
      '^The following cells FAILED: bg-fails noisy tests$' \
      '^== noisy: FAILED \(exit status 2\); 100001 lines in ' '^the noisy reason$' \
      '^== tests: FAILED \(exit status 8\)' '^97% tests passed, 1 tests failed out of 30$' \
      '12 - shape.static \(Failed\)' \
      '^== bg-fails: FAILED \(exit status 3\)' '^the background reason$'
    lines=$(wc -l < failing.out)
    [ "$lines" -lt 120 ] || fail "the failing run printed $lines lines"
    ! grep -qx 50000 failing.out || fail "the ctest cell's output before its summary is shown"
    [ "$(wc -l < ci-failing/noisy.log)" -eq 100001 ] || fail "noisy.log is not noisy's whole output"
    ;;

  stop)
    # Background cells and what they started, left running when the run
    # exits: by an error, and by SIGTERM during a foreground cell (one
    # background cell runs, the other waits for its lane).
    cat > error.sh << 'EOF'
cells_init ci-error
cell_bg sleeper sh -c 'sleep 300 & echo $! > sleeper.pid; wait'
while [ ! -s sleeper.pid ]; do sleep 0.1; done
false
EOF
    cat > term.sh << 'EOF'
CELLS_LANES=1
cells_init ci-term
cell_bg sleeper sh -c 'sleep 300 & echo $! > sleeper.pid; wait'
cell_bg queued sh -c 'sleep 300 & echo $! > queued.pid; wait'
cell waiting sh -c 'sleep 301 & echo $! > waiting.pid; wait'
EOF
    for name in error term; do
      rm -f sleeper.pid queued.pid waiting.pid
      started=$SECONDS
      if [ "$name" = term ]; then
        { echo '{ sleep 2; kill -TERM $$; } &'; cat term.sh; } > term2.sh
        mv term2.sh term.sh
      fi
      run "$name"
      [ "$status" -ne 0 ] || fail "$name: the run exits 0"
      [ $((SECONDS - started)) -lt 30 ] || fail "$name: the run took $((SECONDS - started)) s to exit"
      for f in sleeper.pid queued.pid waiting.pid; do
        [ -s "$f" ] || continue
        pid=$(cat "$f")
        gone "$pid" || {
          fail "$name: $f's process $pid still runs after the run exited"
          kill "$pid"
        }
      done
      [ -s sleeper.pid ] || [ -s queued.pid ] || fail "$name: no background cell started"
    done
    [ -s waiting.pid ] || fail "term: the foreground cell did not start"
    has term '^sleeper +stopped ' '^queued +stopped ' '^waiting +stopped ' \
      'cells: 0 passed, 0 failed, 3 not finished out of 3'
    ;;

  lanes)
    # hold NAME SECONDS [FILE]: a cell that marks its start (NAME.start),
    # waits for FILE (10 s at most), then SECONDS, and writes its start and
    # end, in nanoseconds, to NAME.times; "timed out" if FILE never came.
    cat > hold << 'EOF'
#!/bin/sh
start=$(date +%s%N)
: > "$1.start"
i=0
while [ -n "${3-}" ] && [ ! -e "$3" ]; do
  [ "$i" -lt 200 ] || { echo "timed out waiting for $3"; break; }
  sleep 0.05
  i=$((i + 1))
done
sleep "$2"
echo "$start $(date +%s%N)" > "$1.times"
EOF
    chmod +x hold
    # at NAME: NAME's start and end, into start and end
    at() {
      read -r start end 2> /dev/null < "$1.times" || { fail "$run: $1 did not run"; start=0 end=0; }
    }
    # Two lanes: long runs until short2 has started, short1 for 0.3 s once
    # long has started, short2 at once.
    run=two
    cat > two.sh << 'EOF'
CELLS_LANES=2
cells_init ci-two
cell_bg long ./hold long 0 short2.start
cell_bg short1 ./hold short1 0.3 long.start
cell_bg short2 ./hold short2 0
cells_wait
cells_report
EOF
    run two
    [ "$status" -eq 0 ] || fail "two: the run exits $status"
    ! grep -h 'timed out' ci-two/*.log || fail "two: a cell waited for one that did not start"
    at long && long=("$start" "$end")
    at short1 && short1=("$start" "$end")
    at short2 && short2=("$start" "$end")
    ((short1[0] < long[1] && long[0] < short1[1])) || fail "two: long and short1 did not run at once"
    ((short2[0] >= short1[1])) || fail "two: short2 started while long and short1 ran"
    ((short2[0] < long[1])) || fail "two: short2 did not take short1's lane while long ran"

    # One lane, five cells: one after another, in their order (four wait
    # at once, whom a lane taken by chance seldom keeps in order).
    run=one
    {
      echo 'CELLS_LANES=1; cells_init ci-one'
      for name in c1 c2 c3 c4 c5; do echo "cell_bg $name ./hold $name 0.1"; done
      echo 'cells_wait; cells_report'
    } > one.sh
    run one
    [ "$status" -eq 0 ] || fail "one: the run exits $status"
    previous=c1
    at c1
    for name in c2 c3 c4 c5; do
      ended=$end
      at "$name"
      ((start >= ended)) || fail "one: $name started before $previous ended"
      previous=$name
    done

    # No lanes, or no number of them: the run stops before any cell starts.
    run=bad
    for lanes in 0 two -1; do
      rm -f ran
      echo "CELLS_LANES=$lanes; cells_init ci-bad; cell_bg bg touch ran; cells_wait" > bad.sh
      run bad
      [ "$status" -ne 0 ] || fail "CELLS_LANES=$lanes: the run exits 0"
      [ ! -e ran ] || fail "CELLS_LANES=$lanes: a cell ran"
      has bad "^FAIL: cells: CELLS_LANES is \"$lanes\", not a number of lanes"
    done
    ;;

  presets)
    # A tree whose configure preset "b" has no workflow preset; "c" is hidden.
    mkdir tree
    cat > tree/CMakePresets.json << 'EOF'
{
  "version": 6,
  "configurePresets": [
    { "name": "a", "binaryDir": "build-a" },
    { "name": "b", "binaryDir": "build-b" },
    { "name": "c", "hidden": true }
  ],
  "workflowPresets": [
    { "name": "a", "steps": [ { "type": "configure", "name": "a" } ] }
  ]
}
EOF
    check() { # EXPECTED-STATUS EXCEPTION...
      local want=$1 got=0
      shift
      # shellcheck source=/dev/null
      (cd tree && . "$cells" && cells_check_presets "$@") > presets.out 2>&1 || got=$?
      if { [ "$want" = 0 ] && [ "$got" != 0 ]; } || { [ "$want" != 0 ] && [ "$got" = 0 ]; }; then
        fail "with the exceptions '$*' the check exits $got"
        cat presets.out
      fi
    }
    check 1
    has presets '^FAIL: configure presets without a workflow preset: b$'
    check 0 b
    # An exception that has a workflow preset, or is no configure preset.
    check 1 b a
    check 1 b z
    has presets 'but not: z$'
    ;;
  *)
    echo "usage: check_cells.sh fail_run|stop|lanes|presets SOURCE-DIR WORK-DIR"
    exit 2
    ;;
esac
[ "$bad" -eq 0 ] || exit 1
echo "check_cells.sh $case_: as expected"
