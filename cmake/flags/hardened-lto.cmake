# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The hardened LTO set of Ubuntu's and Fedora's package builds, for every
# language (use with CMAKE_BUILD_TYPE=None).
set(flags "-O2 -flto=auto -ffat-lto-objects -fstack-protector-strong -fstack-clash-protection -fcf-protection -D_FORTIFY_SOURCE=3 -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer")
foreach(lang IN ITEMS C CXX Fortran)
  set(CMAKE_${lang}_FLAGS_INIT "${flags}")
endforeach()
foreach(kind IN ITEMS EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-flto=auto -ffat-lto-objects -Wl,-z,relro -Wl,-z,now")
endforeach()
