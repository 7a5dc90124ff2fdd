# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit ARM Linux (ARMv7-A, EABI, hard float, little-endian), with Debian's
# cross toolchain g++-arm-linux-gnueabihf and gfortran-arm-linux-gnueabihf.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(BESYN_CROSS_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L ${BESYN_CROSS_SYSROOT})
