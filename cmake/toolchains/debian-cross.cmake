# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Shared by the toolchain files for Debian's cross toolchains: set
# BESYN_CROSS_TRIPLET (and CMAKE_SYSTEM_PROCESSOR), then include this. The
# compilers are g++-<triplet> and gfortran-<triplet>, whose target libraries
# live in /usr/<triplet> (BESYN_CROSS_SYSROOT below).
set(CMAKE_SYSTEM_NAME Linux)
set(BESYN_CROSS_SYSROOT /usr/${BESYN_CROSS_TRIPLET})

# Debian's package for each driver is named for the triplet; without them the
# preset fails here, naming them, rather than at CMake's compiler check.
foreach(driver IN ITEMS g++ gfortran)
  find_program(besyn_driver ${BESYN_CROSS_TRIPLET}-${driver} NO_CACHE)
  if(NOT besyn_driver)
    message(FATAL_ERROR "besyn: no ${BESYN_CROSS_TRIPLET}-${driver} on PATH: "
      "Debian's ${driver}-${BESYN_CROSS_TRIPLET} brings it")
  endif()
endforeach()

# The C compiler is for GoogleTest, which is built from source for the target.
set(CMAKE_C_COMPILER ${BESYN_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${BESYN_CROSS_TRIPLET}-g++)
set(CMAKE_Fortran_COMPILER ${BESYN_CROSS_TRIPLET}-gfortran)

# Headers, libraries and packages come from the target's tree only; programs
# (the binutils, gprof) from the host. Appended, so a caller's own roots (an
# install prefix to find packages in) are searched too.
list(APPEND CMAKE_FIND_ROOT_PATH ${BESYN_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
