# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit ARM Linux (ARMv5TE, EABI, soft float, little-endian: Debian's armel),
# with Debian's cross toolchain g++-arm-linux-gnueabi and
# gfortran-arm-linux-gnueabi.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(BESYN_CROSS_TRIPLET arm-linux-gnueabi)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L ${BESYN_CROSS_SYSROOT})
