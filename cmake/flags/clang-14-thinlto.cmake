# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# clang 14 with ThinLTO, linked by lld (every link, gfortran's too); the
# shape check reads llvm-objdump's listing, which names lld's PLT entries.
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_FLAGS_INIT "-flto=thin")
set(CMAKE_CXX_FLAGS_INIT "-flto=thin")
foreach(kind IN ITEMS EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld")
endforeach()
