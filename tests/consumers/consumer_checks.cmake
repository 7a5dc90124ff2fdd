# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Included by the consumer projects, after find_package(besyn).
# besyn_consumer(PROGRAM TARGET LINKER) links PROGRAM with besyn::TARGET and
# registers two tests: run.PROGRAM runs it (it checks its values against yn
# itself) and checks which libbesyn it loaded (run_checked.sh),
# linked.PROGRAM has check_program.cmake read back which compiler driver
# linked it (LINKER) and what it needs. besyn::besyn is the static library
# here, since BUILD_SHARED_LIBS is off.
set(besyn_consumer_checks ${CMAKE_CURRENT_LIST_DIR})

# The besyn under test, and no other (one in /usr, say): the package found
# is the one in BESYN_EXPECTED_PACKAGE_DIR, and each library it names is in
# BESYN_EXPECTED_LIBRARY_DIR.
foreach(var IN ITEMS BESYN_EXPECTED_PREFIX BESYN_EXPECTED_PACKAGE_DIR BESYN_EXPECTED_LIBRARY_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "FAIL: ${var} is not set: where the besyn under test is")
  endif()
endforeach()
file(REAL_PATH "${besyn_DIR}" besyn_found_dir)
file(REAL_PATH "${BESYN_EXPECTED_PACKAGE_DIR}" besyn_expected_dir)
if(NOT besyn_found_dir STREQUAL besyn_expected_dir)
  message(FATAL_ERROR "FAIL: found the besyn package in ${besyn_DIR}, "
    "not the one under test in ${BESYN_EXPECTED_PACKAGE_DIR}")
endif()
message(STATUS "besyn package: ${besyn_DIR}")
file(REAL_PATH "${BESYN_EXPECTED_LIBRARY_DIR}" besyn_expected_libdir)
foreach(target IN ITEMS static shared)
  if(NOT TARGET besyn::${target})
    continue()
  endif()
  get_target_property(configs besyn::${target} IMPORTED_CONFIGURATIONS)
  foreach(config IN LISTS configs)
    get_target_property(location besyn::${target} IMPORTED_LOCATION_${config})
    get_filename_component(dir "${location}" DIRECTORY)
    file(REAL_PATH "${dir}" dir)
    if(NOT dir STREQUAL besyn_expected_libdir)
      message(FATAL_ERROR "FAIL: besyn::${target} (${config}) is ${location}, "
        "not in ${BESYN_EXPECTED_LIBRARY_DIR}")
    endif()
    message(STATUS "besyn::${target} (${config}): ${location}")
  endforeach()
endforeach()

# Everything else the package names lies in the prefix under test too: the
# module's source and each target's include directories. A package that
# names the tree it was built from, or the prefix it was first installed
# into, works only where it was made.
file(REAL_PATH "${BESYN_EXPECTED_PREFIX}" besyn_expected_prefix)
set(besyn_named "besyn_Fortran_MODULE_SOURCE=${besyn_Fortran_MODULE_SOURCE}")
foreach(target IN ITEMS static shared)
  if(TARGET besyn::${target})
    get_target_property(dirs besyn::${target} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS dirs)
      list(APPEND besyn_named "besyn::${target} include directory=${dir}")
    endforeach()
  endif()
endforeach()
foreach(named IN LISTS besyn_named)
  string(REGEX REPLACE "^[^=]*=" "" path "${named}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "FAIL: the package names ${named}, which is not there")
  endif()
  file(REAL_PATH "${path}" real)
  string(FIND "${real}/" "${besyn_expected_prefix}/" at)
  if(NOT at EQUAL 0)
    message(FATAL_ERROR "FAIL: the package names ${named}, "
      "outside the prefix under test ${BESYN_EXPECTED_PREFIX}")
  endif()
endforeach()
unset(besyn_named)

function(besyn_consumer program target linker)
  target_link_libraries(${program} PRIVATE besyn::${target})
  # The program records the driver that linked it as an absolute symbol.
  # -Wl, rather than LINKER:, which CMake 3.25 passes to flang unwrapped.
  target_link_options(${program} PRIVATE
    "-Wl,--defsym=besyn_linked_by_$<LINK_LANGUAGE>=0")
  if(target STREQUAL "shared")
    set(shared ON)
    set(loads ${BESYN_EXPECTED_LIBRARY_DIR})
  else()
    set(shared OFF)
    set(loads none)
  endif()
  add_test(NAME run.${program}
    COMMAND sh ${besyn_consumer_checks}/run_checked.sh ${loads}
      $<TARGET_FILE:${program}> ${CMAKE_CROSSCOMPILING_EMULATOR})
  add_test(NAME linked.${program}
    COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF}
      -DPROGRAM=$<TARGET_FILE:${program}> -DLINKER=${linker} -DSHARED=${shared}
      -P ${besyn_consumer_checks}/check_program.cmake)
endfunction()
