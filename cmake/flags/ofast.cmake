# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# A user who asks for fast-math everywhere (use with CMAKE_BUILD_TYPE=None).
foreach(lang IN ITEMS C CXX Fortran)
  set(CMAKE_${lang}_FLAGS_INIT "-Ofast")
endforeach()
