#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# README.md's fpm project, as written, against an installed besyn (PREFIX,
# its libraries in LIBDIR): the blocks marked "run by tests/profile:
# fpm.toml" (the project's manifest) and "run by tests/profile: fpm"
# (the commands, run in the project's directory with /usr/local/lib and
# /usr/local/include standing for the prefix's, and pkg-config finding its
# besyn.pc), with README's prog.f90 as app/main.f90, which makes CALLS
# calls of besyn_; FPM and FC on the PATH as fpm and gfortran, the names
# fpm and the commands call them by.
# Checks that the program loads no libbesyn.so and that the gprof profile
# the commands print counts exactly CALLS calls of besyn_.
#
# usage: check_fpm.sh FPM FC PREFIX LIBDIR CALLS README
set -eu
fpm=$1 fc=$2 prefix=$3 libdir=$4 calls=$5 readme=$6
here=$(dirname "$0")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/project/app"
ln -s "$fpm" "$work/bin/fpm"
ln -s "$fc" "$work/bin/gfortran"
for block in fpm.toml fpm prog.f90; do
  awk -v marker="run by tests/profile: $block" -v man=0 -f "$here/extract.awk" "$readme" \
    > "$work/$block"
  [ "$(grep -c '^# from ' "$work/$block")" -eq 1 ] ||
    { echo "FAIL: $readme has no one block marked \"run by tests/profile: $block\""; exit 1; }
  sed -i 1d "$work/$block"
done
cp "$work/fpm.toml" "$work/project/fpm.toml"
cp "$work/prog.f90" "$work/project/app/main.f90"

# A replacement text for sed's s|||: \, | and & stand for themselves.
quote() { printf '%s\n' "$1" | sed 's/[\\|&]/\\&/g'; }
sed -e "s|/usr/local/lib|$(quote "$libdir")|g" \
    -e "s|/usr/local/include|$(quote "$prefix/include")|g" "$work/fpm" > "$work/commands"
if grep -n '/usr/local' "$work/commands"; then
  echo "FAIL: the block names /usr/local other than as lib or include"
  exit 1
fi
echo "== fpm.toml, as documented:"
cat "$work/fpm.toml"
echo "== the commands, with the test prefix:"
cat "$work/commands"

cd "$work/project"
# fpm keeps nothing outside the project for a package without
# dependencies; HOME keeps it so all the same.
if ! env -u PKG_CONFIG_PATH -u FPM_FC PKG_CONFIG_LIBDIR="$libdir/pkgconfig" PATH="$work/bin:$PATH" \
    HOME="$work" sh -ex ../commands > ../out 2>&1; then
  cat ../out
  echo "FAIL: the commands fail as documented"
  exit 1
fi
cat ../out

exe=$(find build -path '*/app/*' -type f -perm -u+x ! -name '*.*' | head -n 1)
if [ -z "$exe" ] || [ ! -s gmon.out ]; then
  echo "FAIL: no program or no gmon.out"
  exit 1
fi
if LD_TRACE_LOADED_OBJECTS=1 "$exe" | grep -q libbesyn; then
  echo "FAIL: $exe loads a libbesyn.so, not only the archive"
  exit 1
fi
counted=$(awk '$NF == "besyn_" { print $(NF - 3) }' ../out | tr '\n' ' ' | sed 's/ $//')
if [ "$counted" != "$calls" ]; then
  echo "FAIL: gprof counted '${counted}' calls of besyn_, expected $calls"
  exit 1
fi
echo "as documented, fpm's program $exe: gprof counted $counted calls of besyn_"
