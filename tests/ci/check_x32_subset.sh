#!/bin/bash

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The tests .ci/x32 runs in CI (.ci/x32.tests) take in each group of the
# library's own checks, as this build registers them: at least one test of
# each group is selected. A group this build no longer registers fails
# too: the list below follows the suite.
#
# usage: check_x32_subset.sh SOURCE-DIR BUILD-DIR
set -euo pipefail
groups=(static. shared. static.fortran. module.caller_ module.include_caller_ concurrency.
  profile.gprof exports. codegen. docs.profiler_hook docs.int_min)
pattern=$(sed '/^#/d; /^$/d' "$1/.ci/x32.tests" | paste -sd '|')
[ -n "$pattern" ] || { echo "FAIL: no pattern in .ci/x32.tests"; exit 1; }
tests=$(ctest --test-dir "$2" -N | sed -nE 's/^ *Test +#[0-9]+: ([^ ]+).*/\1/p')
[ -n "$tests" ] || { echo "FAIL: ctest lists no test in $2"; exit 1; }
bad=0
for group in "${groups[@]}"; do
  members=$(awk -v g="$group" 'index($0, g) == 1' <<< "$tests")
  in_group=$(grep -c . <<< "$members" || :)
  selected=$(grep -Ec -- "$pattern" <<< "$members" || :)
  if [ "$in_group" -eq 0 ]; then
    echo "FAIL: this build registers no test $group*"
    bad=1
  elif [ "$selected" -eq 0 ]; then
    echo "FAIL: .ci/x32.tests selects none of the $in_group tests $group*"
    bad=1
  else
    echo "$group*: $selected of $in_group"
  fi
done
[ "$bad" -eq 0 ] || exit 1
echo "check_x32_subset.sh: .ci/x32.tests selects $(grep -Ec -- "$pattern" <<< "$tests") of $(wc -l <<< "$tests") tests, each group among them"
