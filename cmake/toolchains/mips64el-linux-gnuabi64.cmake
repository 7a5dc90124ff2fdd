# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit little-endian MIPS Linux (n64 ABI, hard float), with Debian's cross
# toolchain g++-mips64el-linux-gnuabi64 and gfortran-mips64el-linux-gnuabi64.
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(BESYN_CROSS_TRIPLET mips64el-linux-gnuabi64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

# Test programs run under qemu-user, which takes the target's loader and
# libraries from the target's tree. qemu 7.2's default 64-bit CPU (5KEf)
# never clears a raised FP flag, so feclearexcept has no effect there;
# MIPS64R2-generic clears them as the hardware does.
set(CMAKE_CROSSCOMPILING_EMULATOR
  qemu-mips64el -cpu MIPS64R2-generic -L ${BESYN_CROSS_SYSROOT})
