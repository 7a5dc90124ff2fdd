#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# CPack's Debian packages follow the source package's lists: made again
# from copies of debian/ edited as a maintainer would, they hold the files
# those lists now name, or cpack fails, naming what no list, or more than
# one, claims.
#
# usage: check_install_lists.sh CPACK CPACK_CONFIG DEBIAN_DIR PACKAGES_DIR WORK [CONFIG]
# PACKAGES_DIR holds the packages made from DEBIAN_DIR as it is.
set -eu
cpack=$1 cpack_config=$2 debian=$3 packages=$4 work=$5 config=${6:-}
status=0
fail() { echo "FAIL: $*"; status=1; }

files() { dpkg-deb -c "$1" | awk '{ print $6 }' | grep -v '/$' | sed 's|^\./||' | sort; }
# DEB NAME: the package NAME's directories are those above its files and
# links, as dh makes them, and no other: none that a file moved out of is
# left empty. The directories, and those above the files, in $work/NAME.*.
same_directories() {
  dpkg-deb -c "$1" | awk '{ print $6 }' | grep '/$' | sed 's|^\./||' | grep -v '^$' |
    sort > "$work/$2.directories"
  files "$1" | awk '{ while (sub(/\/[^\/]*$/, "")) print $0 "/" }' | sort -u > "$work/$2.above"
  if diff -u "$work/$2.above" "$work/$2.directories"; then
    echo "moved: $2 holds $(wc -l < "$work/$2.directories") directories, each above a file"
  else
    fail "moved: $2 holds other directories than those above its files (- missing, + empty)"
  fi
}

# CASE EDIT: cpack with a copy of debian/ that the shell code EDIT changed
# (in the copy's directory); its output in $work/CASE.
make_case() {
  rm -rf "${work:?}/$1"
  mkdir -p "$work/$1"
  cp -R "$debian" "$work/$1/debian"
  (cd "$work/$1/debian" && eval "$2")
  printf 'include("%s")\nset(CPACK_BESYN_SHARED_DIR "%s")\n' \
    "$cpack_config" "$work/$1/debian" > "$work/$1/config.cmake"
  "$cpack" --config "$work/$1/config.cmake" -G DEB -B "$work/$1/out" ${config:+-C "$config"} \
    > "$work/$1/cpack.log" 2>&1
}

# Lines moved from the development package's lists to the runtime's: a
# directory, a file and a link, ${DEB_HOST_MULTIARCH} in two; and the
# examples. The packages follow, nothing else moves, and no directory is
# left empty.
moved='^usr/include$|libbesyn\.(a|so)$'
if make_case moved "grep -E '$moved' libbesyn-dev.install >> libbesyn1.install &&
    sed -Ei '\\#$moved#d' libbesyn-dev.install && mv libbesyn-dev.examples libbesyn1.examples"; then
  files "$packages"/libbesyn-dev_*.deb > "$work/dev.before"
  files "$packages"/libbesyn1_*.deb > "$work/runtime.before"
  grep -E '^usr/include/|/libbesyn\.(a|so)$' "$work/dev.before" > "$work/moved.txt" || true
  grep '^usr/share/doc/libbesyn-dev/examples/' "$work/dev.before" > "$work/examples.txt" || true
  if [ "$(wc -l < "$work/moved.txt")" -lt 5 ] || [ ! -s "$work/examples.txt" ]; then
    fail "the packages hold no headers, archive, link or examples to move:"
    cat "$work/dev.before"
  fi
  grep -vxF -f "$work/moved.txt" -f "$work/examples.txt" "$work/dev.before" > "$work/dev.expected"
  { cat "$work/runtime.before" "$work/moved.txt"
    sed 's|/libbesyn-dev/|/libbesyn1/|' "$work/examples.txt"; } | sort > "$work/runtime.expected"
  for pkg in libbesyn1:runtime libbesyn-dev:dev; do
    files "$work"/moved/out/"${pkg%:*}"_*.deb > "$work/${pkg#*:}.found"
    if diff -u "$work/${pkg#*:}.expected" "$work/${pkg#*:}.found"; then
      echo "moved: ${pkg%:*} holds $(wc -l < "$work/${pkg#*:}.found") files, as its lists now say"
    else
      fail "moved: ${pkg%:*} does not follow its lists (- expected, + found)"
    fi
    same_directories "$work"/moved/out/"${pkg%:*}"_*.deb "${pkg%:*}"
  done
else
  cat "$work/moved/cpack.log"
  fail "moved: cpack failed"
fi

# CASE EDIT TEXT: cpack fails, makes no package, and says TEXT.
fails() {
  if make_case "$1" "$2"; then
    fail "$1: cpack passed"
  elif ls "$work/$1/out"/*.deb > /dev/null 2>&1; then
    fail "$1: cpack failed but left $(ls "$work/$1/out"/*.deb)"
  elif ! tr -s ' \n' ' ' < "$work/$1/cpack.log" | grep -qF "$3"; then
    cat "$work/$1/cpack.log"
    fail "$1: cpack failed without saying '$3'"
  else
    echo "$1: cpack fails, saying '$3'"
  fi
}
fails unclaimed "sed -i '\\#^usr/share/man/man3\$#d' libbesyn-dev.install" \
  'not-installed: usr/share/man/man3/besyn.3.gz'
fails twice "echo usr/include >> libbesyn1.install" \
  'usr/include/besyn.h (libbesyn1 and libbesyn-dev)'
fails destination "echo 'usr/share/man/man3 usr/share/man/man7' >> libbesyn-dev.install" \
  "'usr/share/man/man3 usr/share/man/man7' has a destination"
exit $status
