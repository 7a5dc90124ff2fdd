#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# packaging/debian-backport.sh against the release rows of
# cmake/targets.json, which .ci/debian-package runs it by: for every
# release, the script edits a copy of packaging/debian exactly where the
# row says "backport", and succeeds either way; and with --apt, where a
# fake apt-get names that release's suites (its -updates and -security
# too), exactly as with its codename.
#
# usage: check_backport_rows.sh CMAKE SOURCE-DIR WORK-DIR
set -u
cmake=$1 src=$2 work=$3
targets=$src/cmake/targets.cmake
rm -rf "$work" && mkdir -p "$work" || exit 1
releases=$("$cmake" -DLIST=codename -DROWS=releases -P "$targets") || exit 1
[ -n "$releases" ] || { echo "FAIL: $targets lists no release"; exit 1; }
status=0
for release in $releases; do
  backport=$("$cmake" -DRELEASE="$release" -DFIELD=backport -P "$targets") || exit 1
  cp -R "$src/packaging/debian" "$work/$release" || exit 1
  if ! sh "$src/packaging/debian-backport.sh" "$release" "$work/$release"; then
    echo "FAIL: $release: packaging/debian-backport.sh failed"
    status=1
    continue
  fi
  if diff -r "$src/packaging/debian" "$work/$release" > "$work/$release.diff"; then
    edited=no
  else
    edited=yes
  fi
  mkdir -p "$work/bin-$release"
  printf '#!/bin/sh\nprintf "%%s\\n" %s-updates %s %s-security\n' "$release" "$release" "$release" \
    > "$work/bin-$release/apt-get"
  chmod +x "$work/bin-$release/apt-get"
  cp -R "$src/packaging/debian" "$work/$release-apt" || exit 1
  if ! PATH=$work/bin-$release:$PATH sh "$src/packaging/debian-backport.sh" --apt "$work/$release-apt" ||
    ! diff -r "$work/$release" "$work/$release-apt"; then
    echo "FAIL: $release: packaging/debian-backport.sh --apt, where apt's lists are $release's, edits otherwise"
    status=1
  fi
  case $backport:$edited in
    ON:yes | :no | OFF:no) echo "$release: backport ${backport:-absent}, edited: $edited" ;;
    *)
      echo "FAIL: $release: its row's backport is ${backport:-absent}, but packaging/debian-backport.sh" \
        "$([ $edited = yes ] && echo edits || echo does not edit) debian/ for it"
      status=1 ;;
  esac
done
exit $status
