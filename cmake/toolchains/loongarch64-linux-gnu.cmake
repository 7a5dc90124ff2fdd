# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit LoongArch Linux (LP64D ABI), with Debian 13's cross toolchain
# g++-loongarch64-linux-gnu and gfortran-loongarch64-linux-gnu (gcc 14),
# which Debian 12 does not have; .ci/cross-root builds and tests this
# target in a Debian 13 root.
set(CMAKE_SYSTEM_PROCESSOR loongarch64)
set(BESYN_CROSS_TRIPLET loongarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-loongarch64 -L ${BESYN_CROSS_SYSROOT})
