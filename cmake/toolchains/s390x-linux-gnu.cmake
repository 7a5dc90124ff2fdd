# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit big-endian IBM Z Linux (s390x), with Debian's cross toolchain
# g++-s390x-linux-gnu and gfortran-s390x-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(BESYN_CROSS_TRIPLET s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L ${BESYN_CROSS_SYSROOT})
