# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Motorola 68k Linux (68020 and later with an FPU, big-endian), with Debian's
# cross toolchain g++-m68k-linux-gnu and gfortran-m68k-linux-gnu.
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(BESYN_CROSS_TRIPLET m68k-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-m68k -L ${BESYN_CROSS_SYSROOT})
