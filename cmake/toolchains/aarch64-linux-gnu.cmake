# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit ARM Linux (AArch64, little-endian), with Debian's cross toolchain
# g++-aarch64-linux-gnu and gfortran-aarch64-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(BESYN_CROSS_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${BESYN_CROSS_SYSROOT})
