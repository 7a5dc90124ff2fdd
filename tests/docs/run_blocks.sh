#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Runs code blocks of a document as written, in order, against the suite's
# own install (PREFIX, its libraries in LIBDIR). Each NAME is the one block
# marked "run by tests/docs: NAME" in the DOCs (Markdown, or a manual page:
# DOC ending in .1 to .9; see tests/profile/extract.awk).
# A NAME with a dot is a file the reader saves (demo.f90, CMakeLists.txt):
# it is written into the empty directory the commands run in. Any other
# NAME is a block of shell commands, run there with "sh -ex"; where its
# lines start with "$ ", it is a session: the commands are those lines, and
# what they print must be the block's other lines. The test prefix stands in
# for /usr/local, which the commands name as /usr/local/lib and
# /usr/local/include (any other use of /usr/local fails) and which
# compilers, pkg-config, CMake and the loader search by default: LIBRARY_PATH,
# PKG_CONFIG_LIBDIR (so that no other besyn is found), CMAKE_PREFIX_PATH
# and LD_LIBRARY_PATH name it. With -p, the shell file PREAMBLE is run
# first in each shell block's shell (to stand in for sudo, say). With -o,
# a block marked "<!-- [ci: ]install on CLAUSES -->" runs only on the
# releases and architectures it is meant for: a clause is RELEASE...
# [for ARCH...] (clauses are separated by ";"), its releases codenames of
# KNOWN, the releases of the targets table; no "for", every architecture
# (of the releases named). This machine's release is the Debian codename
# of apt's lists (on unstable /etc/os-release says testing's), its
# architecture dpkg's. A block not meant for it says so and is skipped.
# With -r, a session prints what the command REFERENCE prints, this
# machine's own values, and shows that too; with -l as well, a number it
# shows may differ from that in its last digit by one (the page says the
# platform's yn rounds it), where -l is not given, not at all.
#
# usage: run_blocks.sh [-p PREAMBLE] [-o KNOWN] [-r REFERENCE [-l]] PREFIX LIBDIR DOC... -- NAME...
set -eu
preamble=/dev/null known='' only=0 reference='' last=0
while :; do
  case $1 in
    -p) preamble=$2; shift 2 ;;
    -o) known=$2 only=1; shift 2 ;;
    -r) reference=$2; shift 2 ;;
    -l) last=1; shift ;;
    *) break ;;
  esac
done
prefix=$1 libdir=$2
shift 2
here=$(dirname "$0")
docs=
while [ "$1" != -- ]; do docs="$docs $1"; shift; done
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"

# meant CLAUSES: whether this machine is among them; fails on a release
# the table does not know or a "for" without architectures.
release='' arch=''
meant() {
  if [ -z "$release" ]; then
    release=$(apt-cache policy 2> /dev/null |
      sed -n 's/^ *release .*o=Debian,.*n=\([a-z]*\),.*/\1/p' | sort -u | tr '\n' ' ')
    release=${release% }
    case $release in
      '' | *' '*)
        echo "apt's lists name not one Debian release but: ${release:-none} (apt-get update): cannot tell which blocks are meant for this machine"
        exit 77 ;;
    esac
    arch=$(dpkg --print-architecture)
  fi
  printf '%s\n' "$1" | tr ';' '\n' | awk -v release="$release" -v arch="$arch" -v known=" $known " '
    { on = 0; releases = 0; archs = -1; mine = 0
      for (i = 1; i <= NF; i++) {
        if ($i == "for" && archs < 0) { archs = 0; continue }
        if (archs >= 0) { archs++; mine = mine || $i == arch; continue }
        if (index(known, " " $i " ") == 0) { print "FAIL: no release " $i " in the targets table"; bad = 1; exit }
        releases++
        on = on || $i == release
      }
      if (!releases || !archs) { print "FAIL: a clause without releases, or with \"for\" and no architecture: " $0; bad = 1; exit }
      if (on && (archs < 0 || mine)) found = 1 }
    END { exit bad ? 2 : found ? 0 : 1 }'
}

# A replacement text for sed's s|||: \, | and & stand for themselves.
quote() { printf '%s\n' "$1" | sed 's/[\\|&]/\\&/g'; }

for name in "$@"; do
  for doc in $docs; do
    man=0
    case $doc in *.[1-9]) man=1 ;; esac
    awk -v marker="run by tests/docs: $name" -v man=$man -v on=$only \
      -f "$here/../profile/extract.awk" "$doc"
  done > "$work/block"
  found=$(grep -c '^# from ' "$work/block" || :)
  if [ "$found" -ne 1 ]; then
    echo "FAIL: $found blocks marked \"run by tests/docs: $name\" in$docs, expected 1"
    exit 1
  fi
  on=$(sed -n '2s/^# on //p' "$work/block")
  sed '1d; 2{/^# on /d}' "$work/block" > "$work/text"
  if [ -n "$on" ]; then
    status=0
    meant "$on" || status=$?
    case $status in
      0) ;;
      1)
        echo "== $name, meant for $on: not for this machine's $release $arch, not checked here"
        continue ;;
      77) exit 77 ;;
      *) echo "FAIL: block $name's marker (install on $on)"; exit 1 ;;
    esac
  fi
  case $name in
    *.*)
      echo "== $name, as $(sed -n '1s/^# from //p' "$work/block") gives it"
      cp "$work/text" "$work/run/$name"
      continue ;;
  esac
  sed -e "s|/usr/local/lib|$(quote "$libdir")|g" \
      -e "s|/usr/local/include|$(quote "$prefix/include")|g" "$work/text" > "$work/commands"
  if grep -n '/usr/local' "$work/commands"; then
    echo "FAIL: block $name names /usr/local other than as lib or include"
    exit 1
  fi
  session=0
  if grep -q '^\$ ' "$work/commands"; then
    session=1
    sed -n 's/^\$ //p' "$work/commands" > "$work/$name.cmds"
    grep -v '^\$ ' "$work/commands" > "$work/$name.expected" || :
  else
    cp "$work/commands" "$work/$name.cmds"
  fi
  echo "== $name, with the test prefix:"
  cat "$work/$name.cmds"
  { cat "$preamble"; [ $session = 1 ] || echo 'set -x'; cat "$work/$name.cmds"; } > "$work/$name.sh"
  status=0
  (cd "$work/run" && env -u PKG_CONFIG_PATH PKG_CONFIG_LIBDIR="$libdir/pkgconfig" \
    LIBRARY_PATH="$libdir" LD_LIBRARY_PATH="$libdir" CMAKE_PREFIX_PATH="$prefix" \
    sh -e "../$name.sh") > "$work/$name.out" 2> "$work/$name.err" || status=$?
  if [ $status -ne 0 ]; then
    cat "$work/$name.out" "$work/$name.err"
    [ $status -ne 77 ] || exit 77   # the preamble found that it cannot check
    echo "FAIL: block $name fails as documented"
    exit 1
  fi
  cat "$work/$name.err" "$work/$name.out"
  if [ $session = 1 ] && [ -n "$reference" ]; then
    # The command and its arguments, split at blanks.
    # shellcheck disable=SC2086
    $reference > "$work/$name.reference"
    if ! diff -u --label "this machine's yn" --label printed "$work/$name.reference" "$work/$name.out"; then
      echo "FAIL: block $name prints other than this machine's yn gives (- yn, + printed)"
      exit 1
    fi
    if [ $last = 1 ] && ! diff -q "$work/$name.expected" "$work/$name.out" > /dev/null; then
      paste -d '\n' "$work/$name.expected" "$work/$name.out" | awk '
        # "-d.ddd...E-eee": the sign, the digits before the last six, those six as a number.
        function parts(v) { sign = v ~ /^-/; d = v; gsub(/[-+.]/, "", d); sub(/E.*/, "", d)
          head = substr(d, 1, length(d) - 6); tail = substr(d, length(d) - 5) + 0
          exponent = v; sub(/.*E/, "", exponent) }
        function close_to(a, b,    s, h, t, e) {
          if (a !~ /^-?[0-9]\.[0-9]+E[-+][0-9]+$/ || length(a) != length(b)) return 0
          parts(a); s = sign; h = head; t = tail; e = exponent
          parts(b)
          return s == sign && h == head && e == exponent && (t - tail <= 1 && tail - t <= 1)
        }
        NR % 2 { shown = $0; next }
        shown != $0 {
          n = split(shown, a, " "); if (split($0, b, " ") != n) bad = 1
          for (i = 1; i <= n; i++) if (a[i] != b[i] && !close_to(a[i], b[i])) bad = 1
          if (!bad) printf "shown: %s\nprinted here, one in the last digit off: %s\n", shown, $0
        }
        END { exit bad || NR % 2 }' ||
        { diff -u --label documented --label printed "$work/$name.expected" "$work/$name.out" || :
          echo "FAIL: block $name prints other than it shows, by more than the last digit's one (- documented, + printed)";
          exit 1; }
      echo "block $name prints this machine's yn, which its last digits round otherwise than shown, as documented"
      continue
    fi
  fi
  if [ $session = 1 ]; then
    if ! diff -u --label documented --label printed "$work/$name.expected" "$work/$name.out"; then
      echo "FAIL: block $name prints other than it shows (- documented, + printed)"
      exit 1
    fi
    echo "as documented, block $name prints what it shows"
  fi
done
