# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# A Debian cross target, by its row of cmake/targets.json:
#   cmake --toolchain cmake/toolchains/cross.cmake -DBESYN_TARGET=<triplet>
# (its preset sets both). A target that needs more has a file of its own,
# <triplet>.cmake, which sets BESYN_TARGET, includes this, and says what it
# adds. The compilers are g++-<triplet> and gfortran-<triplet>, whose target
# libraries live in /usr/<triplet> (BESYN_CROSS_SYSROOT below).
if(NOT BESYN_TARGET)
  message(FATAL_ERROR "besyn: no target: -DBESYN_TARGET=<triplet>, "
    "a triplet of cmake/targets.json")
endif()
# try_compile's projects read this file again, and need the target too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BESYN_TARGET)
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
foreach(driver IN ITEMS g++ gfortran)
  find_program(besyn_driver ${BESYN_CROSS_TRIPLET}-${driver} NO_CACHE)
  if(NOT besyn_driver)
    message(FATAL_ERROR "besyn: no ${BESYN_CROSS_TRIPLET}-${driver} on PATH: "
      "Debian's ${driver}-${besyn_package_triplet} brings it")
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

# Test programs run under the row's qemu-user, which takes the target's
# loader and libraries from the target's tree.
besyn_target_field(besyn_emulator ${BESYN_TARGET} emulator)
if(besyn_emulator)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${besyn_emulator} -L ${BESYN_CROSS_SYSROOT})
endif()
