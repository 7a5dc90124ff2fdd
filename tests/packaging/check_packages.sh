#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Checks the packages that make_packages.sh made against an install of the
# same build: the archive holds exactly the install; the runtime Debian
# package only the shared library (and its Debian files), the development
# package the rest, depending on the runtime of its own version; and
# neither runs maintainer scripts.
#
# usage: check_packages.sh WORK INSTALLED_PREFIX LIBDIR VERSION SOVERSION
set -eu
work=$1 installed=$2 libdir=$3 version=$4 soversion=$5
runtime=libbesyn$soversion dev=libbesyn-dev
status=0
fail() { echo "FAIL: $*"; status=1; }
lists=$work/lists
rm -rf "$lists"
mkdir -p "$lists"

# Regular files and links, relative to the prefix, one a line, sorted.
(cd "$installed" && find . -type f -o -type l) | sed 's|^\./||' | sort > "$lists/install.txt"
[ -s "$lists/install.txt" ] || { echo "FAIL: nothing installed in $installed"; exit 1; }

# What tar lists under DIR/ (or ./DIR/), less directories.
members() { sed -n "s|^\(\./\)\{0,1\}$1/||p" | grep -v '/$' | grep -v '^$' | sort; }
same() {  # EXPECTED ACTUAL WHAT
  if diff -u "$lists/$1" "$lists/$2" > "$lists/$2.diff"; then
    echo "$3: $(wc -l < "$lists/$2") files, as expected"
  else
    fail "$3 (- expected, + found):"; cat "$lists/$2.diff"
  fi
}

# The one file that matches a pattern.
only() {
  if [ $# -ne 1 ] || [ ! -e "$1" ]; then echo "FAIL: not one package: $*" >&2; exit 1; fi
  echo "$1"
}

tgz=$(only "$work"/*.tar.gz)
tar -tzf "$tgz" | members "$(basename "$tgz" .tar.gz)" > "$lists/tgz.txt"
same install.txt tgz.txt "$(basename "$tgz") holds the install"

# Each Debian package's own files: its copyright and changelog, and the
# runtime's lintian overrides. They are Debian's, not the install's.
debian_files="usr/share/doc/$runtime/|usr/share/doc/$dev/|usr/share/lintian/"
for pkg in $runtime $dev; do
  deb=$(only "$work/${pkg}_${version}_"*.deb)
  dpkg-deb --fsys-tarfile "$deb" | tar -t | members . > "$lists/$pkg.all.txt"
  grep -Ev "^($debian_files)" "$lists/$pkg.all.txt" > "$lists/$pkg.txt" || true
  for f in copyright changelog.gz; do
    grep -qx "usr/share/doc/$pkg/$f" "$lists/$pkg.all.txt" || fail "$pkg lacks usr/share/doc/$pkg/$f"
  done
  scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'preinst|postinst|prerm|postrm' || true)
  [ -z "$scripts" ] || fail "$pkg has maintainer scripts: $scripts"
done

printf '%s\n' "usr/$libdir/libbesyn.so.$soversion" "usr/$libdir/libbesyn.so.$version" \
  > "$lists/runtime.expected"
same runtime.expected "$runtime.txt" "$runtime holds the shared library only"
sed 's|^|usr/|' "$lists/install.txt" | grep -vxF -f "$lists/runtime.expected" > "$lists/dev.expected"
same dev.expected "$dev.txt" "$dev holds the rest of the install"

depends=$(dpkg-deb --field "$(only "$work/${dev}_${version}_"*.deb)" Depends)
case ", $depends," in
  *", $runtime (= $version),"*) echo "$dev depends on $runtime (= $version)" ;;
  *) fail "$dev depends on '$depends', not $runtime (= $version)" ;;
esac
dpkg-deb --ctrl-tarfile "$(only "$work/${runtime}_${version}_"*.deb)" | tar -xO ./triggers |
  grep -qx 'activate-noawait ldconfig' || fail "$runtime has no ldconfig trigger"
exit $status
