# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit big-endian MIPS Linux (o32 ABI, hard float), with Debian's cross
# toolchain g++-mips-linux-gnu and gfortran-mips-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(BESYN_CROSS_TRIPLET mips-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mips -L ${BESYN_CROSS_SYSROOT})
