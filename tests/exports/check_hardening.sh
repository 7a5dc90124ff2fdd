#!/bin/sh

# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# What a library weakens or gives away in every program that loads or links
# it, read from its ELF headers: the shared library asks for no executable
# stack, has its relocated data made read-only after loading (RELRO), names
# no RPATH or RUNPATH, has no text relocations (DT_TEXTREL, or TEXTREL in
# DT_FLAGS: the loader would write into its code, which every process
# then holds a private copy of) and carries a build ID (debug-symbol
# packages are keyed by it); every object of the archive asks for no executable stack;
# and no file names the source tree or the build tree by its absolute path
# (the compiler maps both, -ffile-prefix-map, in the debug information
# too). BIND_NOW is checked with the exports (check_exports.sh).
#
# Per target, as measured with its Debian toolchain:
# - MIPS: glibc's crti.o and crtn.o mark their stack note executable, so
#   every MIPS program and library gets an executable stack whatever its
#   own objects and link ask for; only the archive's note is ours.
# - PA-RISC: gcc writes no stack note and neither do glibc's start files,
#   so GNU ld makes the stack executable; there is nothing of ours to check.
# - 64-bit ELFv1 PowerPC: gcc writes no stack note and GNU ld makes no
#   PT_GNU_STACK (glibc's own libraries there have none): an absent one
#   is the platform's default, an executable one still fails.
#
# usage: check_hardening.sh READELF SOURCE_DIR BINARY_DIR LIBRARY...
set -eu
readelf=$1 source_dir=$2 binary_dir=$3
shift 3
status=0
fail() { echo "FAIL: $*"; status=1; }

# The trees' paths as given and with symbolic links resolved.
paths="$source_dir $binary_dir"
for dir in "$source_dir" "$binary_dir"; do
  real=$(cd "$dir" && pwd -P) && [ "$real" = "$dir" ] || paths="$paths $real"
done

for lib; do
  name=${lib##*/} before=$status
  [ -f "$lib" ] || { fail "$lib is not there"; continue; }
  machine=$("$readelf" -hW "$lib" | sed -n 's/^ *Machine: *//p' | head -n 1)
  flags=$("$readelf" -hW "$lib" | sed -n 's/^ *Flags: *//p' | head -n 1)
  exec_stack_target=no no_stack_note=no
  case "$machine" in
    MIPS*) exec_stack_target=yes ;;
    HPPA*) exec_stack_target=yes no_stack_note=yes ;;
    PowerPC64) case "$flags" in *abiv2*) ;; *) no_stack_note=yes ;; esac ;;
  esac

  if "$readelf" -hW "$lib" | grep -q 'Type: *DYN'; then
    stack=$("$readelf" -lW "$lib" | awk '$1 == "GNU_STACK" { print $(NF - 1) }')
    case "$stack:$exec_stack_target:$no_stack_note" in
      *E*:yes:*) echo "$name: executable stack, as every program on $machine has" ;;
      *E*:*) fail "$name asks for an executable stack (PT_GNU_STACK $stack)" ;;
      :*:yes) echo "$name: no PT_GNU_STACK, as on every $machine ($flags) library" ;;
      :*) fail "$name has no PT_GNU_STACK: its stack is executable" ;;
      *) ;;
    esac
    if ! "$readelf" -lW "$lib" | grep -q '^ *GNU_RELRO '; then
      fail "$name has no RELRO segment (PT_GNU_RELRO)"
    fi
    paths_named=$("$readelf" -dW "$lib" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\1 \2/p' |
      tr '\n' ' ')
    [ -z "$paths_named" ] || fail "$name names a search path: $paths_named"
    textrel=$("$readelf" -dW "$lib" | awk '$2 == "(TEXTREL)" { print "DT_TEXTREL" }
      $2 == "(FLAGS)" && / TEXTREL( |$)/ { print "FLAGS TEXTREL" }' | paste -sd ' ' -)
    [ -z "$textrel" ] || fail "$name has text relocations: $textrel"
    "$readelf" -nW "$lib" | grep -q 'NT_GNU_BUILD_ID' || fail "$name has no build ID"
  else
    # Each member's .note.GNU-stack, or none: X in its flags asks for an
    # executable stack, and so does a missing note on most targets.
    notes=$("$readelf" -SW "$lib" | awk '
      /^File: / { if (member && !seen) print member ": none"; member = $2; seen = 0 }
      /\] \.note\.GNU-stack / { seen = 1; sub(/^ *\[ *[0-9]+\] */, "")
        if ($7 ~ /X/) print member ": executable" }
      END { if (member && !seen) print member ": none" }')
    case "$notes:$no_stack_note" in
      *executable*) fail "$name asks for an executable stack: $notes" ;;
      *none*:no) fail "$name has objects without a stack note: $notes" ;;
      *) ;;
    esac
  fi

  for path in $paths; do
    if LC_ALL=C grep -aqF "$path" "$lib"; then
      fail "$name names $path"
    fi
  done
  [ $status -ne "$before" ] || echo "$name: checked ($machine)"
done
exit $status
