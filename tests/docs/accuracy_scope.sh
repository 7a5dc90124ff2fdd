#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The orders and the range of x that DOC says the accuracy REPORT measures
# are the report's: its first table's first and last order, the lower end
# of its first band and the upper end of its last ("orders 0 to 100 and x
# from 2^−20 to 2^30", with a minus sign, U+2212, as DOC writes it).
#
# usage: accuracy_scope.sh REPORT DOC
set -eu
report=$1 doc=$2
scope=$(awk -F ' *\\| *' '
  /^\| x \| n = / { for (i = 3; i < NF; i++) if ($i != "") { sub(/^n = /, "", $i); n[++orders] = $i }; table = 1; next }
  table && /^\|---/ { next }
  table && /^\| \[/ { band = $2; sub(/^\[/, "", band); split(band, ends, /, */); sub(/\)$/, "", ends[2])
    if (!low) low = ends[1]; high = ends[2]; next }
  table { exit }
  END {
    if (!orders || !low) exit 1
    printf "orders %s to %s and x from %s to %s\n", n[1], n[orders], low, high
  }' "$report") || { echo "FAIL: $report has no table of orders and bands"; exit 1; }
exec sh "$(dirname "$0")/check_stated.sh" "$doc" "$(printf '%s\n' "$scope" | sed 's/\^-/^−/g')"
