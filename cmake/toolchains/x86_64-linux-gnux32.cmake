# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# x32 Linux: x86-64 code with 32-bit pointers, longs and size_t (ILP32),
# little-endian, SSE2 floating point, with Debian's cross toolchain
# g++-x86-64-linux-gnux32 and gfortran-x86-64-linux-gnux32.
set(BESYN_TARGET x86_64-linux-gnux32)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)

# Test programs start through the target's loader, as on i686, on a kernel
# with x32's system calls: qemu-user has none, so they run in .ci/x32's
# virtual machine, emulated (cmake/tests/timeouts.cmake raises the timeouts).
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${BESYN_CROSS_SYSROOT}/lib/ld-linux-x32.so.2 --library-path ${BESYN_CROSS_SYSROOT}/lib)
set(BESYN_TESTS_IN_VM ON)
