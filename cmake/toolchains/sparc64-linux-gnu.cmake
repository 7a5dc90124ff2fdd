# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit big-endian SPARC Linux (V9, LP64), with Debian's cross toolchain
# g++-sparc64-linux-gnu and gfortran-sparc64-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(BESYN_CROSS_TRIPLET sparc64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-sparc64 -L ${BESYN_CROSS_SYSROOT})
