# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 64-bit MIPS Linux with the n32 ABI (ILP32 on MIPS64R2, either byte order),
# with Debian's 64-bit MIPS cross toolchain in its n32 mode (the row's
# "compiler"): g++-/gfortran-<mips64 triplet> with -mabi=n32, and the n32
# libraries of that tree for the compiler's version N (libc6-dev-mipsn32,
# libn32gcc-N-dev, libn32gfortran-N-dev and libn32stdc++-N-dev, each
# -<arch>-cross), which g++-/gfortran-multilib-<mips64 triplet> bring.
# Included by <triplet>.cmake, which sets BESYN_TARGET.
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)

# The n32 libraries, found as the driver finds them (in its n32 or lib32
# directories); each missing one named by its package.
string(REGEX MATCH "^[a-z0-9]+" besyn_n32_arch ${BESYN_CROSS_TRIPLET})
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpversion
  OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^[0-9]+" version "${version}")
set(missing)
foreach(pair IN ITEMS "libc.so=libc6-dev-mipsn32" "libgcc.a=libn32gcc-${version}-dev"
    "libgfortran.so=libn32gfortran-${version}-dev" "libstdc++.so=libn32stdc++-${version}-dev")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 file)
  list(GET pair 1 package)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -mabi=n32 -print-file-name=${file}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  # Without the n32 one, the driver names the n64 file, or none.
  if(NOT found MATCHES "/(lib32|n32)/")
    list(APPEND missing ${package}-${besyn_n32_arch}-cross)
  endif()
endforeach()
if(missing)
  list(JOIN missing " " missing)
  message(FATAL_ERROR "besyn: the ${besyn_n32_arch} toolchain has no n32 libraries: "
    "Debian's ${missing} bring them")
endif()

# -mabi=n32 on the link flags too, for consumers that link with plain
# LDFLAGS; -rpath-link, as the linker seeks a shared library's needs
# (libbesyn.so's libm.so.6, for a program without -lm) in the tree's n64
# directories.
foreach(lang C CXX Fortran)
  set(CMAKE_${lang}_FLAGS_INIT -mabi=n32)
endforeach()
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-mabi=n32 -Wl,-rpath-link,${BESYN_CROSS_SYSROOT}/lib32")
endforeach()

# Programs run under the row's qemu-mipsn32(el), with -L the tree: their
# loader, /lib32/ld.so.1, and its libraries are the tree's lib32.
