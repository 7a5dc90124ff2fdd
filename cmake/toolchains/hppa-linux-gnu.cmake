# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit PA-RISC Linux (PA 1.1, big-endian), with Debian's cross toolchain
# g++-hppa-linux-gnu and gfortran-hppa-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR hppa)
set(BESYN_CROSS_TRIPLET hppa-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-hppa -L ${BESYN_CROSS_SYSROOT})
