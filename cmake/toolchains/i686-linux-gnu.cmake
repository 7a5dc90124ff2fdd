# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit x86 Linux (i686), little-endian, x87 floating point, with Debian's
# cross toolchain g++-i686-linux-gnu and gfortran-i686-linux-gnu.
set(BESYN_TARGET i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)

# Test programs run on the host's CPU, started by the target's own dynamic
# loader with the target's libraries. Not under qemu-i386: when the
# profiler's SIGPROF arrives there, the x87 state is corrupted and results
# go wrong at random.
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${BESYN_CROSS_SYSROOT}/lib/ld-linux.so.2 --library-path ${BESYN_CROSS_SYSROOT}/lib)
