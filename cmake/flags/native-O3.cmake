# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# A user's build for the machine at hand (use with CMAKE_BUILD_TYPE=None):
# vector extensions such as AVX give VEX-encoded code.
foreach(lang IN ITEMS C CXX Fortran)
  set(CMAKE_${lang}_FLAGS_INIT "-O3 -march=native")
endforeach()
