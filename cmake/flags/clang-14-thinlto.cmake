# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# clang 14 with ThinLTO, every program and library linked by lld (gfortran's
# links too).
include(${CMAKE_CURRENT_LIST_DIR}/clang-14.cmake)
set(CMAKE_C_FLAGS_INIT "-flto=thin")
set(CMAKE_CXX_FLAGS_INIT "-flto=thin")
foreach(kind IN ITEMS EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld")
endforeach()
