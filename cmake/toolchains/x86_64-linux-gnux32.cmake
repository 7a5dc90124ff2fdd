# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# x32 Linux: x86-64 code with 32-bit pointers, longs and size_t (ILP32),
# little-endian, SSE2 floating point, with Debian's cross toolchain
# g++-x86-64-linux-gnux32 and gfortran-x86-64-linux-gnux32.
set(BESYN_TARGET x86_64-linux-gnux32)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)

# Test programs are started by the target's own dynamic loader with the
# target's libraries, as on i686. Only a kernel with the x32 system calls
# runs them (Debian's, booted with syscall.x32=y): qemu-user has no x32
# mode, so the tests run inside a virtual machine (.ci/x32), not on a host
# whose kernel refuses x32 programs. Everything runs emulated there, and
# the tests' timeouts say so (cmake/tests/timeouts.cmake).
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${BESYN_CROSS_SYSROOT}/lib/ld-linux-x32.so.2 --library-path ${BESYN_CROSS_SYSROOT}/lib)
set(BESYN_TESTS_IN_VM ON)
