# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Debian's clang 19 for C and C++ (Debian 12, 13 and unstable have it);
# Fortran stays gfortran.
find_program(besyn_clang clang++-19 NO_CACHE)
if(NOT besyn_clang)
  message(FATAL_ERROR "besyn: no clang++-19 on PATH: Debian's clang-19 brings it")
endif()
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
