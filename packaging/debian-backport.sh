#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The source package is written for unstable. Debian 12 and 13 lack what
# some of its build dependencies name; this edits a copy of its debian/
# (and its tests' control) for them, and changes nothing else:
# - debhelper compat 14 is only in unstable's debhelper (and trixie-
#   backports'): Debian 12 and 13 build with compat 13, whose differences
#   (dh_gencontrol applying the *:Depends substvars itself, the sequence's
#   order, cmake --install) do not change what the packages hold;
# - their dh-fortran-mod (0.27, 0.43) has the sequence fortran-mod only
#   (0.43 provides dh-sequence-fortran, but has no such sequence);
# - Debian 12's dpkg (1.21) builds with root unless told otherwise, and
#   gives the packages no priority, where later dpkg assumes
#   Rules-Requires-Root: no and Priority: optional.
# - flang-21 and fpm are in neither, LFortran is not in Debian 12: their
#   tests say they are not run there. Neither has valgrind on riscv64.
# - Debian 12 has no loong64, which its lintian takes for an invalid
#   architecture in a restriction list.
# Testing (forky) has what unstable has, but flang-19: its tests say they
# are not run there.
#
# usage: packaging/debian-backport.sh CODENAME|--apt DEBIAN-DIR
#   CODENAME  bookworm (12), trixie (13) or forky (testing); any other
#             (sid) has all the package needs
#   --apt     the release of this machine's apt lists (apt-get update
#             fetches them): the Codename of their Release file, which
#             tells testing from unstable where /etc/os-release and
#             /etc/debian_version do not (both say forky there)
set -eu
suite=$1 control=$2/control
if [ "$suite" = --apt ]; then
  # A release's own suites, not its -updates, -security or -backports.
  # shellcheck disable=SC2016
  suite=$(apt-get indextargets --format '$(CODENAME)' 'Identifier: Packages' 2> /dev/null |
    grep -v -- - | sort -u | tr '\n' ' ')
  suite=${suite% }
  case $suite in
    '' | *' '*)
      echo "debian-backport.sh: apt's lists name not one Debian release but: ${suite:-none}" >&2
      exit 1 ;;
  esac
fi
case $suite in
  bookworm | trixie | forky) ;;
  *) exit 0 ;;
esac
grep -q '^ debhelper-compat (= 14),$' "$control" || {
  echo "debian-backport.sh: $control does not build-depend on debhelper-compat (= 14)" >&2
  exit 1
}
if [ "$suite" = forky ]; then
  sed -i -e '/^ flang-19 .*<!nocheck>,$/d' -e '/^ libflang-19-dev .*<!nocheck>,$/d' "$control"
  exit 0
fi
sed -i -e 's/^ debhelper-compat (= 14),$/ debhelper-compat (= 13),/' \
  -e 's/^ dh-sequence-fortran,$/ dh-sequence-fortran-mod,/' \
  -e '/^ flang-21 .*<!nocheck>,$/d' -e '/^ fortran-fpm <!nocheck>,$/d' \
  -e 's/^\( valgrind \[.*\) riscv64\( .*\] <!nocheck>,\)$/\1\2/' "$control"
sed -i 's/^\( valgrind \[.*\) riscv64\( .*\],\)$/\1\2/' "$2/tests/control"
if [ "$suite" = bookworm ]; then
  sed -i -e 's/^Section: libs$/&\nPriority: optional/' -e '/^ lfortran .*<!nocheck>,$/d' \
    -e 's/^Standards-Version: .*/&\nRules-Requires-Root: no/' \
    -e 's/^\( .* \[.*\) loong64\(.*\] <!nocheck>,\)$/\1\2/' "$control"
fi
