# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# CI's cells, for bash scripts that source this file. A cell is a command
# with a log of its own, DIR/NAME.log; a cell that fails does not stop the
# others, and what it printed last is shown (its ctest failure summary, or
# its last lines), never its whole output.
#
#   cells_init DIR       start afresh: DIR's earlier logs go
#   cells_init --plan    run nothing: print "lanes K", then each cell below
#                        prints a line, "cell NAME fg|bg CMD..." (CMD
#                        quoted with %q), in the order the cells start, and
#                        cells_report how many there are
#   cell NAME CMD...     run CMD, and wait for it
#   cell_bg NAME CMD...  start CMD beside the cells that follow, once a
#                        background lane is free
#   cells_wait           wait for every background cell
#   cells_report         the table of the cells, and how many passed and
#                        failed; returns 1 if any failed or was stopped
#
# Background cells run in K lanes, at most K at once, and start in the
# order of their cell_bg: while all lanes are busy the next one waits, and
# takes whichever lane frees first. K is CELLS_LANES if set, else one lane
# per 5 cores (nproc, which a taskset narrows; at least 1). A background
# cell is a Debian root, whose time goes mostly to fetching packages and to
# a package build, timed on 2 cores in docs/packaging.md; the foreground
# cells are cmake workflows that keep every core busy. K roots of 2 cores
# each take 2 of every 5, and leave the foreground 3; a machine of fewer
# than 10 cores keeps one lane, as a 2-core one must.
#
# A lane is a lock file, DIR/.lane.I.lock, held with flock while its cell
# runs, so that a cell that ends in any way frees it. The order is a chain
# of locks: the Nth background cell is given DIR/.queue.N.lock, locked,
# when it is started, waits for the N-1th to release its own, which it
# does once it has a lane, and only then looks for one; only the cell at
# the head of the queue looks, trying each lane in turn, every 0.5 s.
#
# Each cell runs in a process group of its own, so that cells_stop (on
# EXIT, INT and TERM) ends it with all it started. Its status is what `wait`
# returns for its PID: `wait` without one returns 0.

cells_dir=
cells_plan=false
cells_names=()
cells_began=0
cells_lanes=1
cells_queued=0
declare -A cells_pid=() cells_result=()

cells_init() { # DIR | --plan
  cells_names=()
  cells_pid=()
  cells_result=()
  cells_plan=false
  cells_queued=0
  if [ -n "${CELLS_LANES-}" ]; then
    if ! [[ $CELLS_LANES =~ ^[1-9][0-9]*$ ]]; then
      echo "FAIL: cells: CELLS_LANES is \"$CELLS_LANES\", not a number of lanes (1 or more)" >&2
      return 1
    fi
    cells_lanes=$CELLS_LANES
  else
    cells_lanes=$(($(nproc) / 5))
    ((cells_lanes >= 1)) || cells_lanes=1
  fi
  if [ "$1" = --plan ]; then
    cells_plan=true
    echo "lanes $cells_lanes"
    return 0
  fi
  cells_dir=$1
  rm -rf "$cells_dir"
  mkdir -p "$cells_dir"
  printf -v cells_began '%(%s)T' -1
  trap cells_stop EXIT
  trap 'cells_stop; cells_report || :; exit 130' INT
  trap 'cells_stop; cells_report || :; exit 143' TERM
}

_cells_start() { # NAME BACKGROUND CMD...
  local name=$1 background=$2 turn ticket
  shift 2
  if ! [[ $name =~ ^[A-Za-z0-9][A-Za-z0-9._+-]*$ ]] || [ -n "${cells_result[$name]+set}" ]; then
    echo "FAIL: cells: \"$name\" is not a new cell's name" >&2
    return 1
  fi
  cells_names+=("$name")
  if $cells_plan; then
    cells_result[$name]=planned
    printf 'cell %s %s' "$name" "$($background && echo bg || echo fg)"
    printf ' %q' "$@"
    echo
    return 0
  fi
  cells_result[$name]=running
  if $background; then
    # Locked before the cell exists, so that the next one cannot pass first.
    turn=$cells_queued
    cells_queued=$((turn + 1))
    exec {ticket}> "$cells_dir/.queue.$turn.lock"
    flock "$ticket"
  fi
  # Job control gives the subshell a process group of its own.
  set -m
  (
    if $background; then
      ((turn == 0)) || flock "$cells_dir/.queue.$((turn - 1)).lock" true
      until _cells_lane; do sleep 0.5; done
      exec {ticket}>&-
    fi
    printf -v start '%(%s)T' -1
    status=0
    "$@" < /dev/null > "$cells_dir/$name.log" 2>&1 9>&- || status=$?
    printf -v end '%(%s)T' -1
    echo $((end - start)) > "$cells_dir/.$name.seconds"
    exit "$status"
  ) &
  cells_pid[$name]=$!
  set +m
  if $background; then exec {ticket}>&-; fi
}

# Takes a free lane, on fd 9, or fails if none is.
_cells_lane() {
  local i
  for ((i = 1; i <= cells_lanes; i++)); do
    exec 9> "$cells_dir/.lane.$i.lock"
    ! flock -n 9 || return 0
  done
  exec 9>&-
  return 1
}

cell() { # NAME CMD...
  _cells_start "$1" false "${@:2}" || return 1
  $cells_plan || _cells_collect "$1"
}

cell_bg() { # NAME CMD...
  _cells_start "$1" true "${@:2}"
}

cells_wait() {
  local name
  for name in "${cells_names[@]}"; do
    [ -z "${cells_pid[$name]+set}" ] || _cells_collect "$name"
  done
}

_cells_collect() { # NAME
  local name=$1 pid=${cells_pid[$1]} status=0
  wait "$pid" || status=$?
  unset "cells_pid[$name]"
  if [ "$status" -eq 0 ]; then
    cells_result[$name]=passed
    echo "== $name: passed"
  else
    cells_result[$name]=failed
    _cells_summary "$name" "$status"
  fi
}

# A failed cell's ctest failure summary (from the last "N% tests passed"
# line on, when that one counts failures), or else its last lines; long
# lines cut.
_cells_summary() { # NAME STATUS
  local log=$cells_dir/$1.log
  echo "== $1: FAILED (exit status $2); $(wc -l < "$log") lines in $log, ending:"
  awk '
    /^[0-9]+% tests passed, [0-9]+ tests? failed out of/ { n = 0; failed = $0 !~ / 0 tests failed/ }
    { block[++n] = $0 }
    END {
      if (!failed) exit 1
      for (i = 1; i <= n && i <= 60; i++) print block[i]
      if (n > 60) printf "... and %d more lines\n", n - 60
    }' "$log" | cut -c 1-300 ||
    tail -n 40 "$log" | cut -c 1-300
}

# Whether a process of the group PGID still runs. A zombie does not, though
# `kill -0` reaches it until its parent reaps it: the orphans of a stopped
# cell are reaped by PID 1, which in a root without an init may never do so.
# Without /proc, `kill -0` is all there is.
_cells_group_runs() { # PGID
  local stat line state pgrp
  [ -r /proc/self/stat ] || { kill -0 -- "-$1" 2> /dev/null; return; }
  for stat in /proc/[0-9]*/stat; do
    read -r line 2> /dev/null < "$stat" || continue
    # After the command name, which may hold ") ": state, ppid, pgrp.
    read -r state _ pgrp _ <<< "${line##*) }"
    [ "$pgrp" != "$1" ] || [ "$state" = Z ] || return 0
  done
  return 1
}

# Stops every cell still running, and all it started: SIGTERM to its
# process group, SIGKILL to what is left of it after 10 s.
cells_stop() {
  local name pid i alive=()
  [ ${#cells_pid[@]} -gt 0 ] || return 0
  for name in "${!cells_pid[@]}"; do
    kill -TERM -- "-${cells_pid[$name]}" 2> /dev/null || :
    cells_result[$name]=stopped
  done
  for ((i = 0; i < 20; i++)); do
    alive=()
    for pid in "${cells_pid[@]}"; do
      if _cells_group_runs "$pid"; then alive+=("-$pid"); fi
    done
    [ ${#alive[@]} -gt 0 ] || break
    sleep 0.5
  done
  [ ${#alive[@]} -eq 0 ] || kill -KILL -- "${alive[@]}" 2> /dev/null || :
  wait "${cells_pid[@]}" 2> /dev/null || :
  echo "== stopped: ${!cells_pid[*]}"
  cells_pid=()
}

cells_report() {
  local name result minutes seconds now passed=0 failed=0 other=0 bad=() unfinished=()
  if $cells_plan; then
    echo "cells: ${#cells_names[@]} planned"
    return 0
  fi
  echo "== cells (logs in $cells_dir)"
  printf '%-32s %-8s %7s\n' cell result minutes
  for name in "${cells_names[@]}"; do
    result=${cells_result[$name]}
    minutes=-
    if [ -f "$cells_dir/.$name.seconds" ]; then
      read -r seconds < "$cells_dir/.$name.seconds"
      minutes=$(awk -v s="$seconds" 'BEGIN { printf "%.1f", s / 60 }')
    fi
    case $result in
      passed) passed=$((passed + 1)) ;;
      failed) failed=$((failed + 1)) bad+=("$name") ;;
      *) other=$((other + 1)) unfinished+=("$name") ;;
    esac
    printf '%-32s %-8s %7s\n' "$name" "$result" "$minutes"
  done
  printf -v now '%(%s)T' -1
  echo "cells: $passed passed, $failed failed$( ((other == 0)) || echo ", $other not finished")" \
    "out of ${#cells_names[@]}, in $(awk -v s=$((now - cells_began)) 'BEGIN { printf "%.1f", s / 60 }') minutes"
  [ ${#bad[@]} -eq 0 ] || echo "The following cells FAILED: ${bad[*]}"
  [ ${#unfinished[@]} -eq 0 ] || echo "The following cells did not finish: ${unfinished[*]}"
  [ $((failed + other)) -eq 0 ]
}

# Fails unless every configure preset in the current directory but the
# given ones (each a cell of its own) has a workflow preset: one without
# would drop out of CI; a given one with one would run twice.
cells_check_presets() { # PRESET...
  local configure workflow others missing extra
  configure=$(cmake --list-presets=configure | sed -n 's/^ *"\([^"]*\)".*/\1/p' | sort) &&
    workflow=$(cmake --workflow --list-presets | sed -n 's/^ *"\([^"]*\)".*/\1/p' | sort) || return 1
  others=$(printf '%s\n' "$@" | sort)
  missing=$(comm -23 <(echo "$configure") <(echo "$workflow") | comm -23 - <(echo "$others"))
  extra=$(comm -12 <(echo "$others") <(echo "$workflow"); comm -23 <(echo "$others") <(echo "$configure"))
  extra=$(echo "$extra" | grep . || :)
  if [ -n "$missing" ] || [ -n "$extra" ]; then
    [ -z "$missing" ] || echo "FAIL: configure presets without a workflow preset: $(paste -sd " " <<< "$missing")"
    [ -z "$extra" ] || echo "FAIL: listed as configure presets without a workflow preset, but not: $(paste -sd " " <<< "$extra")"
    return 1
  fi
  echo "$(echo "$configure" | wc -l) configure presets, $(echo "$workflow" | wc -l) workflow presets;" \
    "without one, run by a cell of its own: $*"
}
