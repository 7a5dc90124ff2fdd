#!/bin/bash

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# CI's plan, as .ci/run --plan and .ci/cross-root --plan print it without
# running anything, against cmake/targets.json (tests/ci/plan_from_table.cmake
# reads it on its own):
#   cells     every job of every release row is a background cell running
#             its script on that release, and so is the package build of
#             each of its ci_architectures; no cell runs a job its row
#             lacks; the presets cell exempts exactly the virtual-machine
#             targets
#   presets   every workflow preset runs on this machine, but those of the
#             targets built in a later release's root; each root runs its
#             targets and its row's cross_targets, with its cross_gcc
#   packages  every row's compilers and packages are in what CI installs
#             where the row is built: on this machine or in the root
#   reads     a read of the table that fails stops .ci/run
#
# usage: check_plan.sh CASE SOURCE-DIR CMAKE WORK-DIR
set -euo pipefail
case_=$1 src=$(realpath "$2") cmake=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
# The scripts run this cmake.
PATH=$(dirname "$cmake"):$PATH
bad=0
fail() {
  echo "FAIL: $*"
  bad=1
}
# missing WHAT FILE...: the lines of expected that FILE... lack, as failures
missing() {
  local what=$1 line
  shift
  while IFS= read -r line; do fail "$what: $line"; done < <(comm -23 expected <(sort -u "$@"))
}

# A table read that fails stops .ci/run: here every release row's
# ci_architectures is dropped, so that reading the field is an error.
if [ "$case_" = reads ]; then
  mkdir -p broken/cmake
  cp -r "$src/.ci" broken/
  cp -r "$src/cmake/." broken/cmake/
  sed -i '/"ci_architectures":/d' broken/cmake/targets.json
  status=0
  (cd broken && bash .ci/run --plan) > plan 2> plan.err || status=$?
  if [ "$status" -eq 0 ] || ! grep -q 'FAIL: .*-DFIELD=ci_architectures' plan.err; then
    echo "FAIL: .ci/run --plan exits $status on a table without ci_architectures, not failing on its read"
    tail -n 20 plan plan.err
    exit 1
  fi
  echo "check_plan.sh reads: .ci/run stops on a table read that fails"
  exit 0
fi

# What the scripts said on stderr fails the plan, too.
status=0
bash "$src/.ci/run" --plan > plan 2> plan.err || status=$?
if [ "$status" -ne 0 ] || [ -s plan.err ] || ! grep -Eq '^cells: [0-9]+ planned$' plan; then
  echo "FAIL: .ci/run --plan exits $status, with errors or without its count of cells"
  tail -n 20 plan plan.err
  exit 1
fi
"$cmake" -DTABLE="$src/cmake/targets.json" -P "$src/tests/ci/plan_from_table.cmake" > table

# Each root's plan, from the plan's cross-root cells: "root RELEASE PRESET
# [gcc=N]" and "package RELEASE NAME".
: > roots
while read -r -a cell; do
  release=${cell[4]}
  status=0
  bash "$src/.ci/cross-root" --plan "${cell[@]:4}" > "root.$release" 2> "root.$release.err" || status=$?
  if [ "$status" -ne 0 ] || [ -s "root.$release.err" ]; then
    fail ".ci/cross-root --plan ${cell[*]:4} exits $status, with errors:"
    cat "root.$release.err"
    continue
  fi
  awk -v r="$release" '
    $1 == "package" { print "package", r, $2 }
    $1 == "preset" {
      gcc = ""
      for (i = 3; i <= NF; i++) if (sub(/^-DBESYN_CROSS_GCC_VERSION=/, "", $i)) gcc = " gcc=" $i
      print "root", r, $2 gcc
    }' "root.$release" >> roots
done < <(grep -E '^cell [^ ]+ bg \.ci/cross-root ' plan)

case $case_ in
  cells)
    grep '^cell ' table | sort -u > expected
    missing "no such cell in .ci/run --plan" plan
    while read -r _ name; do
      grep -q "^cell $name " plan || fail "no cell $name in .ci/run --plan"
    done < <(grep '^job ' table)
    # A cell named JOB.RELEASE, for a job and a release of the table, that
    # the table does not give.
    jobs=$(awk '$1 == "cell" || $1 == "job" { n = $2; sub(/\.[^.]*$/, "", n); print n }' table | sort -u)
    while read -r _ name _; do
      job=${name%.*} release=${name##*.}
      if grep -qxF -- "$job" <<< "$jobs" && grep -qxF "release $release" table &&
        ! grep -Eq "^(cell|job) $name( |$)" table; then
        fail "cell $name: the row of $release has no job $job"
      fi
    done < <(grep '^cell ' plan)
    vm=$(awk '$1 == "vm-target" { printf " %s", $2 }' table)
    grep -qx "cell presets fg cells_check_presets$vm" plan ||
      fail "the presets cell does not exempt exactly the virtual-machine targets:$vm"
    summary="$(grep -c . expected) cells of the releases' jobs"
    ;;
  presets)
    workflow=$(cd "$src" && cmake --workflow --list-presets | sed -n 's/^ *"\(.*\)"$/\1/p')
    [ -n "$workflow" ] || { echo "FAIL: cmake lists no workflow preset in $src"; exit 1; }
    awk '$1 == "root-target" { print $2 }' table | sort -u > root-targets
    comm -23 <(sort -u <<< "$workflow") root-targets |
      awk '{ print "cell", $1, "fg cmake --workflow --preset", $1, "--fresh" }' | sort > expected
    grep -E '^cell [^ ]+ fg cmake --workflow --preset ' plan | sort > host
    missing "not run on this machine" host
    while IFS= read -r line; do fail "run on this machine, but built in a root: $line"; done < <(comm -13 expected host)
    summary="$(grep -c . host) presets on this machine"
    grep '^root ' table | sort -u > expected
    missing "not run in its root" roots
    while IFS= read -r line; do fail "run in a root the table does not give: $line"; done < <(grep '^root ' roots | sort -u | comm -13 expected -)
    summary+=", $(grep -c . expected) in roots"
    ;;
  packages)
    grep '^package ' table | sort -u > expected
    awk '$1 == "package" { print "package host", $2 }' plan > host
    missing "not installed" host roots
    summary="$(grep -c . expected) packages of the rows, where each is built"
    ;;
  *)
    echo "usage: check_plan.sh cells|presets|packages SOURCE-DIR CMAKE WORK-DIR"
    exit 2
    ;;
esac
[ "$bad" -eq 0 ] || exit 1
echo "check_plan.sh $case_: as cmake/targets.json gives them, $summary"
