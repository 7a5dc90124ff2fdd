# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Configures, builds and tests a consumer project in a fresh build directory,
# with the compilers and generator of besyn's own build.
#
# cmake -DSOURCE=... -DBINARY=... -DGENERATOR=... [-DMAKE_PROGRAM=...]
#       [-DCONFIG=...] [-DPREFIX=... -DPACKAGE_DIR=... -DLIBRARY_DIR=...]
#       [-DFC=...] [-DCC=...] [-DTOOLCHAIN=... [-DTARGET=...] [-DGCC_VERSION=...]] [-DLINKER_FLAGS=...]
#       [-DOPTIONS=-Da=1|-Db=2] -P build_and_test.cmake
#
# With PREFIX, the project is to find the besyn installed there:
# PACKAGE_DIR is its CMake package's directory, which find_package is given
# as besyn_DIR, and LIBRARY_DIR that of its libraries. The project checks
# all three (consumer_checks.cmake): what it found, that everything the
# package names lies in PREFIX, and what its programs load.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${BINARY}")

set(configure_command "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${BINARY}" -G "${GENERATOR}")
if(MAKE_PROGRAM)
  list(APPEND configure_command "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
endif()
if(CONFIG)
  list(APPEND configure_command "-DCMAKE_BUILD_TYPE=${CONFIG}")
endif()
if(PREFIX)
  if(NOT PACKAGE_DIR OR NOT LIBRARY_DIR)
    message(FATAL_ERROR "build_and_test.cmake: PREFIX needs PACKAGE_DIR and LIBRARY_DIR")
  endif()
  list(APPEND configure_command "-DCMAKE_PREFIX_PATH=${PREFIX}"
    "-Dbesyn_DIR=${PACKAGE_DIR}" "-DBESYN_EXPECTED_PREFIX=${PREFIX}"
    "-DBESYN_EXPECTED_PACKAGE_DIR=${PACKAGE_DIR}"
    "-DBESYN_EXPECTED_LIBRARY_DIR=${LIBRARY_DIR}")
endif()
if(FC)
  list(APPEND configure_command "-DCMAKE_Fortran_COMPILER=${FC}")
endif()
if(CC)
  list(APPEND configure_command "-DCMAKE_C_COMPILER=${CC}")
endif()
if(TOOLCHAIN)
  list(APPEND configure_command "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}")
  # The generic cross toolchain file reads its target's row, and the
  # drivers' version.
  if(TARGET)
    list(APPEND configure_command "-DBESYN_TARGET=${TARGET}")
  endif()
  if(GCC_VERSION)
    list(APPEND configure_command "-DBESYN_CROSS_GCC_VERSION=${GCC_VERSION}")
  endif()
  # A cross build searches for packages only under its find roots.
  if(PREFIX)
    list(APPEND configure_command "-DCMAKE_FIND_ROOT_PATH=${PREFIX}")
  endif()
endif()
if(LINKER_FLAGS)
  list(APPEND configure_command "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}")
endif()
if(OPTIONS)
  string(REPLACE "|" ";" options "${OPTIONS}")
  list(APPEND configure_command ${options})
endif()

set(config)
if(CONFIG)
  set(config --config "${CONFIG}")
  set(ctest_config -C "${CONFIG}")
endif()

foreach(step IN ITEMS configure build test)
  if(step STREQUAL "configure")
    set(command ${configure_command})
  elseif(step STREQUAL "build")
    set(command "${CMAKE_COMMAND}" --build "${BINARY}" ${config} --verbose)
  else()
    # Each of the project's tests runs one program or check: a minute.
    set(command "${CMAKE_CTEST_COMMAND}" --test-dir "${BINARY}" ${ctest_config}
      --output-on-failure --no-tests=error --timeout 60)
  endif()
  string(REPLACE ";" " " shown "${command}")
  message("== ${step}: ${shown}")
  execute_process(COMMAND ${command} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "FAIL: ${step} of ${SOURCE} (${status})")
  endif()
endforeach()
