# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# A Debian cross target, by its row of cmake/targets.json:
#   cmake --toolchain cmake/toolchains/cross.cmake -DBESYN_TARGET=<triplet>
# (its preset sets both). A target that needs more has a file of its own,
# <triplet>.cmake, which sets BESYN_TARGET, includes this, and says what it
# adds. The compilers are g++-<triplet> and gfortran-<triplet>, whose target
# libraries live in /usr/<triplet> (BESYN_CROSS_SYSROOT below); with
# -DBESYN_CROSS_GCC_VERSION=N, Debian's versioned drivers of gcc N
# (<triplet>-g++-N, from g++-N-<triplet>), where a release has several.
if(NOT BESYN_TARGET)
  message(FATAL_ERROR "besyn: no target: -DBESYN_TARGET=<triplet>, "
    "a triplet of cmake/targets.json")
endif()
set(BESYN_CROSS_GCC_VERSION "" CACHE STRING
  "gcc version of the cross drivers, for <triplet>-g++-N; empty: <triplet>-g++")
# try_compile's projects read this file again, and need the target too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BESYN_TARGET BESYN_CROSS_GCC_VERSION)
include(${CMAKE_CURRENT_LIST_DIR}/../targets.cmake)

set(CMAKE_SYSTEM_NAME Linux)
besyn_target_field(CMAKE_SYSTEM_PROCESSOR ${BESYN_TARGET} processor)
besyn_target_field(BESYN_CROSS_TRIPLET ${BESYN_TARGET} compiler)
if(NOT BESYN_CROSS_TRIPLET)
  set(BESYN_CROSS_TRIPLET ${BESYN_TARGET})
endif()
set(BESYN_CROSS_SYSROOT /usr/${BESYN_CROSS_TRIPLET})

# Debian's package for each driver is named for the triplet (with no
# underscore); without them the preset fails here, naming them, rather than
# at CMake's compiler check.
string(REPLACE "_" "-" besyn_package_triplet ${BESYN_CROSS_TRIPLET})
set(besyn_driver_suffix)
set(besyn_package_version)
if(BESYN_CROSS_GCC_VERSION)
  set(besyn_driver_suffix -${BESYN_CROSS_GCC_VERSION})
  set(besyn_package_version ${BESYN_CROSS_GCC_VERSION}-)
endif()
foreach(driver IN ITEMS g++ gfortran)
  find_program(besyn_driver ${BESYN_CROSS_TRIPLET}-${driver}${besyn_driver_suffix} NO_CACHE)
  if(NOT besyn_driver)
    message(FATAL_ERROR "besyn: no ${BESYN_CROSS_TRIPLET}-${driver}${besyn_driver_suffix} on PATH: "
      "Debian's ${driver}-${besyn_package_version}${besyn_package_triplet} brings it")
  endif()
endforeach()

# The C compiler is for GoogleTest, which is built from source for the target.
set(CMAKE_C_COMPILER ${BESYN_CROSS_TRIPLET}-gcc${besyn_driver_suffix})
set(CMAKE_CXX_COMPILER ${BESYN_CROSS_TRIPLET}-g++${besyn_driver_suffix})
set(CMAKE_Fortran_COMPILER ${BESYN_CROSS_TRIPLET}-gfortran${besyn_driver_suffix})

# Headers, libraries and packages come from the target's tree only; programs
# (the binutils, gprof) from the host. Appended, so a caller's own roots (an
# install prefix to find packages in) are searched too.
list(APPEND CMAKE_FIND_ROOT_PATH ${BESYN_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under the row's qemu-user, which takes the target's
# loader and libraries from the target's tree.
besyn_target_field(besyn_emulator ${BESYN_TARGET} emulator)
if(besyn_emulator)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${besyn_emulator} -L ${BESYN_CROSS_SYSROOT})
endif()
