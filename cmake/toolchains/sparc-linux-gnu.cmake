# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# 32-bit big-endian SPARC Linux (V8+, ILP32), with Debian's sparc64 cross
# toolchain in its 32-bit mode: g++-/gfortran-sparc64-linux-gnu with -m32,
# and the lib32 packages of the sparc64 tree for that compiler's version N
# (libc6-dev-sparc-sparc64-cross, lib32gcc-N-dev-, lib32gfortran-N-dev- and
# lib32stdc++-N-dev-sparc64-cross).
set(BESYN_TARGET sparc-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)

# The 32-bit libraries, found as the driver finds them (in its 32 or lib32
# directories); each missing one named by its package.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpversion
  OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^[0-9]+" version "${version}")
set(missing)
foreach(pair IN ITEMS "libc.so=libc6-dev-sparc" "libgcc.a=lib32gcc-${version}-dev"
    "libgfortran.so=lib32gfortran-${version}-dev" "libstdc++.so=lib32stdc++-${version}-dev")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 file)
  list(GET pair 1 package)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -m32 -print-file-name=${file}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  # Without the 32-bit one, the driver names the 64-bit file, or none.
  if(NOT found MATCHES "/(lib)?32/")
    list(APPEND missing ${package}-sparc64-cross)
  endif()
endforeach()
if(missing)
  list(JOIN missing " " missing)
  message(FATAL_ERROR "besyn: the sparc64 toolchain has no 32-bit libraries: "
    "Debian's ${missing} bring them")
endif()

# -m32 on the link flags too, for consumers that link with plain LDFLAGS;
# -rpath-link, as the linker seeks a shared library's needs (libbesyn.so's
# libm.so.6, for a program without -lm) in the tree's 64-bit directories.
foreach(lang C CXX Fortran)
  set(CMAKE_${lang}_FLAGS_INIT -m32)
endforeach()
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-m32 -Wl,-rpath-link,${BESYN_CROSS_SYSROOT}/lib32")
endforeach()

# Test programs run under qemu-user's 32-bit SPARC (V8+), started by the
# target's 32-bit loader with the 32-bit libraries of the sparc64 tree.
set(BESYN_CROSS_LIBDIR ${BESYN_CROSS_SYSROOT}/lib32)
set(CMAKE_CROSSCOMPILING_EMULATOR
  qemu-sparc32plus ${BESYN_CROSS_LIBDIR}/ld-linux.so.2 --library-path ${BESYN_CROSS_LIBDIR})
