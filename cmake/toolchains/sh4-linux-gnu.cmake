# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# SuperH SH-4 Linux (little-endian, hard float), with Debian 13's cross
# toolchain g++-sh4-linux-gnu and gfortran-sh4-linux-gnu (gcc 14). Debian
# 12's (gcc 12) miscompiles its own glibc, whose programs then hang or crash;
# .ci/cross-root builds and tests this target in a Debian 13 root.
set(CMAKE_SYSTEM_PROCESSOR sh4)
set(BESYN_CROSS_TRIPLET sh4-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-sh4 -L ${BESYN_CROSS_SYSROOT})
