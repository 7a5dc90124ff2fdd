# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Big-endian MIPS n32, with the mips64-linux-gnuabi64 toolchain (mips-n32.cmake).
set(BESYN_TARGET mips64-linux-gnuabin32)
include(${CMAKE_CURRENT_LIST_DIR}/mips-n32.cmake)
