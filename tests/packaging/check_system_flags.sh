#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn.pc as the Debian packages install it, in /usr: pkg-config prints
# none of its system directories (which it leaves out when named as it
# knows them), only the compiled module's directory and -lbesyn; and those
# flags alone compile a Fortran program that uses the module and one that
# includes besyn.inc (gfortran does not search /usr/include), and, with the
# compiler's own /usr/include, a C program. The packages are unpacked under
# ROOT, not installed: the compilers get each -I with ROOT put before it,
# and ROOT/usr/include as their system directory.
#
# usage: check_system_flags.sh PKG_CONFIG ROOT PCDIR FMODDIR FC CC SRC WORK
#   PCDIR, FMODDIR: absolute, as installed (/usr/lib/<multiarch>/...)
set -eu
pkg_config=$1 root=$2 pcdir=$3 fmoddir=$4 fc=$5 cc=$6 src=$7 work=$8
status=0
fail() { echo "FAIL: $*"; status=1; }
rm -rf "$work"
mkdir -p "$work"

flags=$(env -u PKG_CONFIG_SYSROOT_DIR -u PKG_CONFIG_PATH PKG_CONFIG_LIBDIR="$root$pcdir" \
  "$pkg_config" --cflags --libs besyn) || { echo "FAIL: pkg-config"; exit 1; }
# One space between flags, none at the end.
# shellcheck disable=SC2086 # split into words
set -- $flags
flags="$*"
echo "pkg-config --cflags --libs besyn: $flags"
[ "$flags" = "-I$fmoddir -lbesyn" ] || fail "expected '-I$fmoddir -lbesyn'"
system_dirs=$("$pkg_config" --variable=pc_system_includedirs pkg-config):$("$pkg_config" --variable=pc_system_libdirs pkg-config)
staged=
for flag in $flags; do
  case $flag in
    -I/* | -L/*)
      dir=${flag#-?}
      case ":$system_dirs:" in *":$dir:"*) fail "$flag names a system directory" ;; esac
      staged="$staged ${flag%"$dir"}$root$dir" ;;
  esac
done

for program in check_module.f90 check_include.f; do
  # shellcheck disable=SC2086 # the flags are words
  if (cd "$work" && "$fc" -c $staged "$src/$program") > "$work/$program.log" 2>&1; then
    echo "$program compiles with those flags"
  else
    cat "$work/$program.log"; fail "$program does not compile with$staged"
  fi
done
# shellcheck disable=SC2086 # the flags are words
if (cd "$work" && "$cc" -c -isystem "$root/usr/include" $staged "$src/check_c.c") \
  > "$work/check_c.log" 2>&1; then
  echo "check_c.c compiles with those flags"
else
  cat "$work/check_c.log"; fail "check_c.c does not compile with$staged"
fi
exit $status
