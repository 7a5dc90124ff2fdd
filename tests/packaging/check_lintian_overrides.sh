#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# What lintian may say of the packages without failing them is a checked
# list: the table in docs/packaging.md (tag, where, releases, why) names
# every override in debian/ (*.lintian-overrides, source/lintian-overrides)
# and every tag .ci/debian-package lets lintian report, each with its
# reason there; each override has its reason in a comment just above it,
# each allowed tag in the comments of .ci/debian-package; and the table
# names nothing that is neither. The tags of a release's age are those of
# its row in the targets table (lintian_allowed), whose reasons are the
# table's in docs/packaging.md alone; its "releases" column says "all" of
# the others, and of these the releases whose rows allow them (as "Debian
# 12, 13" or "unstable", by the rows' numbers).
#
# usage: check_lintian_overrides.sh PACKAGING_MD DEBIAN_DIR DEBIAN_PACKAGE_SCRIPT CMAKE TARGETS_CMAKE
set -eu
doc=$1 debian=$2 script=$3 cmake=$4 targets=$5
status=0
fail() { echo "FAIL: $*"; status=1; }

# The table's rows: "KIND TAG RELEASES WHY", KIND override or reported,
# RELEASES the column's release numbers, comma-separated ("all" as it is).
rows=$(awk -F '|' '
  /^\| tag \| where \| releases \| why \|$/ { table = 1; next }
  table && !/^\|/ { exit }
  table && /^\| `/ {
    tag = $2; sub(/^ *`/, "", tag); sub(/[ `].*/, "", tag)
    kind = ($3 ~ /override/) ? "override" : "reported"
    releases = $4; gsub(/Debian|and|,/, " ", releases)
    n = split(releases, r, " "); releases = ""
    for (i = 1; i <= n; i++) releases = releases (i > 1 ? "," : "") r[i]
    why = $5; gsub(/^ +| +$/, "", why)
    print kind, tag, (releases == "" ? "-" : releases), why
  }' "$doc")
[ -n "$rows" ] || fail "$doc has no table '| tag | where | releases | why |'"
listed() { # KIND TAG: the table has the row, with a reason
  echo "$rows" | awk -v k="$1" -v t="$2" '$1 == k && $2 == t && NF > 3 { found = 1 } END { exit !found }'
}

overridden=
for file in "$debian"/*.lintian-overrides "$debian"/source/lintian-overrides; do
  [ -f "$file" ] || continue
  name=${file#"$debian"/}
  # "LINE TAG REASON-OR-NOTHING" for each override.
  found=$(awk '
    /^#/ { comment = $0; sub(/^# */, "", comment); next }
    /^[ \t]*$/ { comment = ""; next }
    { line = $0; sub(/^[a-z0-9+.-]+( [^:]*)?: /, "", line); split(line, w, " ")
      print NR, w[1], comment; comment = "" }' "$file")
  [ -n "$found" ] || { fail "$name holds no override"; continue; }
  while read -r line tag reason; do
    [ -n "$reason" ] || fail "$name:$line: override $tag has no reason in a comment above it"
    listed override "$tag" || fail "$name:$line: override $tag is not in $doc's table"
    overridden="$overridden $tag"
  done << END
$found
END
done

allowed=$(grep -E "^[^#]*allowed\+?=\(" "$script" | grep -oE "'[^']*'" |
  sed -E "s/^'([a-z0-9-]+).*/\1/" | sort -u)
[ -n "$allowed" ] || fail "$script allows no lintian tag (allowed=(...))"
for tag in $allowed; do
  grep -Eq "^# +- (.*[ ,])?${tag}[,: ]" "$script" || fail "$script allows $tag without its reason in a comment"
  listed reported "$tag" || fail "$script allows $tag, which is not in $doc's table"
done
# "TAG NUMBER" for each tag a release's row allows.
aged=$(for codename in $("$cmake" -DLIST=codename -DROWS=releases -P "$targets"); do
  number=$("$cmake" -DRELEASE="$codename" -DFIELD=number -P "$targets")
  "$cmake" -DRELEASE="$codename" -DFIELD=lintian_allowed -P "$targets" |
    sed -E "s/^([a-z0-9-]+).*/\1 $number/"
done)
for tag in $(echo "$aged" | cut -d ' ' -f 1 | sort -u); do
  listed reported "$tag" || fail "$targets's releases allow $tag, which is not in $doc's table"
done
allowed=$(printf '%s\n%s\n' "$allowed" "$(echo "$aged" | cut -d ' ' -f 1)" | sed '/^$/d' | sort -u)

echo "$rows" | while read -r kind tag releases _; do
  case $kind in
    override) used=$overridden what="no file in $debian overrides it" ;;
    *) used=$allowed what="$script does not allow it" ;;
  esac
  case " $(echo "$used" | tr '\n' ' ') " in
    *" $tag "*) ;;
    *) echo "FAIL: $doc lists $tag ($kind), but $what"; exit 1 ;;
  esac
  # Its releases: those whose rows allow it, in the table's order, or all.
  want=$(echo "$aged" | awk -v t="$tag" '$1 == t { print $2 }' | paste -sd ,)
  if [ "$releases" != "${want:-all}" ]; then
    echo "FAIL: $doc gives $tag the releases '$releases', the targets table's rows '${want:-all}'" \
      "(their numbers; all: no row allows it)"
    exit 1
  fi
done || status=1

[ $status -ne 0 ] || echo "lintian: $(echo "$overridden" | wc -w) overrides," \
  "$(echo "$allowed" | wc -w) tags allowed, each listed with its reason"
exit $status
