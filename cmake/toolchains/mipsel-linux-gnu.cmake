# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit little-endian MIPS Linux (o32 ABI, hard float), with Debian's cross
# toolchain g++-mipsel-linux-gnu and gfortran-mipsel-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR mipsel)
set(BESYN_CROSS_TRIPLET mipsel-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel -L ${BESYN_CROSS_SYSROOT})
