# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# CMake's own LTO switch, as -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON sets it
# (here in a toolchain file, so that the consumer projects get it too).
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
