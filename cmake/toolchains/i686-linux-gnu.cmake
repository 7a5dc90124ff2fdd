# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit x86 Linux (i686), little-endian, x87 floating point, with Debian's
# cross toolchain g++-i686-linux-gnu and gfortran-i686-linux-gnu.
set(BESYN_TARGET i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)

# Test programs run natively, through the target's loader: qemu-i386
# corrupts the x87 state when the profiler's SIGPROF arrives.
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${BESYN_CROSS_SYSROOT}/lib/ld-linux.so.2 --library-path ${BESYN_CROSS_SYSROOT}/lib)
