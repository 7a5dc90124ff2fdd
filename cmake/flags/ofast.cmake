# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# A user who asks for fast-math everywhere (use with CMAKE_BUILD_TYPE=None),
# on the link lines too, as LDFLAGS=-Ofast does: there it is what links
# crtfastmath.o, and it comes after the compile flags.
foreach(lang IN ITEMS C CXX Fortran)
  set(CMAKE_${lang}_FLAGS_INIT "-Ofast")
endforeach()
foreach(kind IN ITEMS EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-Ofast")
endforeach()
