# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Arch Linux's makepkg.conf for x86-64: calls through the GOT (-fno-plt),
# hardening, LTO (LTOFLAGS, on by default); use with CMAKE_BUILD_TYPE=None.
# Fortran gets the code-generation options, not C's preprocessor checks.
set(codegen "-march=x86-64 -mtune=generic -O2 -pipe -fno-plt -fexceptions -fstack-clash-protection -fcf-protection -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer -flto=auto")
set(CMAKE_C_FLAGS_INIT "${codegen} -Wp,-D_FORTIFY_SOURCE=3 -Wformat -Werror=format-security")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT} -Wp,-D_GLIBCXX_ASSERTIONS")
set(CMAKE_Fortran_FLAGS_INIT "${codegen}")
foreach(kind IN ITEMS EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-Wl,-O1 -Wl,--sort-common -Wl,--as-needed -Wl,-z,relro -Wl,-z,now -Wl,-z,pack-relative-relocs -flto=auto")
endforeach()
