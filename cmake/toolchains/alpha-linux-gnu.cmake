# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit Alpha Linux (LP64, little-endian), with Debian's cross toolchain
# g++-alpha-linux-gnu and gfortran-alpha-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(BESYN_CROSS_TRIPLET alpha-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-alpha -L ${BESYN_CROSS_SYSROOT})
