# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit RISC-V Linux (RV64GC, lp64d ABI, little-endian), with Debian's
# cross toolchain g++-riscv64-linux-gnu and gfortran-riscv64-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(BESYN_CROSS_TRIPLET riscv64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-riscv64 -L ${BESYN_CROSS_SYSROOT})
