# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The trace check (check_trace.sh): besyn_ as it ships, run under a
# qemu-user that loads the plugin plugin.c, built for this machine, or,
# where none does and the target's programs run on this machine, under
# valgrind's lackey, whose log lackey_events.c turns into the plugin's
# events, both by the rules of events.h. Sets up the producer and the
# drivers once; besyn_trace_test(NAME FILE [STRIPPED] [FIXTURE...])
# registers the check of one archive or shared library, or a stand-in
# that says why it cannot run, either requiring the FIXTUREs. STRIPPED: FILE is a packaged
# library, and the check fails unless it is stripped as packages ship
# it. tests/, tests/consumers/ and
# tests/packaging/ include it.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/tests/not_run.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/tests/test.cmake)
enable_language(C)

# The qemu-user that runs the target's programs, found on PATH by its name
# (a static one, as build-qemu/bin holds, loads no plugins); where programs
# run on this machine (x86), the one for the processor, around the
# emulator's loader if there is one.
set(besyn_trace_plugin_why)
set(besyn_trace_plugin_unavailable)
set(emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
set(rest)
set(native TRUE)
if(emulator)
  list(GET emulator 0 first)
  get_filename_component(name "${first}" NAME)
  if(name MATCHES "^qemu-")
    list(SUBLIST emulator 1 -1 rest)
    set(native FALSE)
  else()
    set(rest ${emulator})
    unset(name)
  endif()
endif()
if(NOT name)
  string(REGEX REPLACE "^i[3-6]86$" "i386" name "${CMAKE_SYSTEM_PROCESSOR}")
  set(name qemu-${name})
endif()
# BESYN_TRACE_QEMU_DIR names the directory of one that loads them (where
# the release's own does not: Debian 12's qemu-user unpacked into a later
# release's root), which must then run the trace.
set(BESYN_TRACE_QEMU_DIR "" CACHE PATH "directory of a qemu-user that loads TCG plugins, for the trace check")
find_program(BESYN_TRACE_QEMU NAMES ${name} NAMES_PER_DIR HINTS ${BESYN_TRACE_QEMU_DIR}
  DOC "qemu-user that loads TCG plugins, for the trace check")
if(BESYN_TRACE_QEMU_DIR AND NOT BESYN_TESTS_IN_VM)
  execute_process(COMMAND ${BESYN_TRACE_QEMU} -h OUTPUT_VARIABLE help ERROR_QUIET)
  get_filename_component(dir "${BESYN_TRACE_QEMU}" DIRECTORY)
  get_filename_component(want "${BESYN_TRACE_QEMU_DIR}" ABSOLUTE)
  if(NOT dir STREQUAL want OR NOT help MATCHES "\n-plugin ")
    message(FATAL_ERROR "besyn: BESYN_TRACE_QEMU_DIR=${BESYN_TRACE_QEMU_DIR} has no ${name} "
      "that loads TCG plugins (found: ${BESYN_TRACE_QEMU})")
  endif()
endif()
if(BESYN_TESTS_IN_VM)
  set(besyn_trace_plugin_why "no qemu-user runs this target's programs (they run in a virtual machine)")
elseif(NOT BESYN_TRACE_QEMU OR NOT EXISTS "${BESYN_TRACE_QEMU}")
  set(besyn_trace_plugin_why "${name} not found (Debian's qemu-user)")
else()
  execute_process(COMMAND ${BESYN_TRACE_QEMU} -h OUTPUT_VARIABLE help ERROR_QUIET)
  if(NOT help MATCHES "\n-plugin ")
    set(besyn_trace_plugin_why "${BESYN_TRACE_QEMU} loads no TCG plugins (a statically linked qemu-user; Debian 12's loads them)")
    set(besyn_trace_plugin_unavailable UNAVAILABLE ${BESYN_TRACE_QEMU})
  endif()
endif()

# valgrind runs only this machine's programs (x86's both sizes on x86-64),
# around the target's loader if there is one.
find_program(BESYN_TRACE_VALGRIND valgrind DOC "valgrind, whose lackey traces where no qemu-user loads the plugin")
set(besyn_trace_lackey_why)
set(besyn_trace_lackey_unavailable)
if(BESYN_TESTS_IN_VM OR NOT native)
  # Not a tool missing: none would run them (trace.producers_agree does
  # not apply), and the plugin is then the one producer.
  set(besyn_trace_lackey_why "valgrind runs only this machine's programs")
  set(besyn_trace_lackey_foreign ON)
elseif(NOT BESYN_TRACE_VALGRIND)
  set(besyn_trace_lackey_why "valgrind not found (Debian's valgrind)")
endif()

# The plugin and the converter run on this machine: built by its compiler,
# whatever the target.
find_program(BESYN_HOST_CC NAMES cc gcc DOC "C compiler for this machine, for the trace plugin")
if(NOT BESYN_HOST_CC)
  set(besyn_trace_plugin_why "no C compiler for this machine (Debian's gcc)")
  set(besyn_trace_lackey_why "${besyn_trace_plugin_why}")
elseif(NOT besyn_trace_lackey_why)
  # A valgrind found must finish a run of one of this machine's programs
  # under lackey as the converter runs it, with its options (built here for
  # that, as the build builds it for the tests): valgrind 3.27, under
  # qemu-user, dies in the loader on armhf and never ends a run on ppc64el.
  # The program is true(1), the smallest at hand: natively the run takes a
  # fraction of a second, under qemu-user 3 s; the timeout leaves room for
  # a machine busy with other emulated builds, where a run of cc
  # -dumpversion took over 60 s. Such a valgrind is not "unavailable":
  # where every test must run, a trace that cannot is a failure.
  find_program(BESYN_TRUE true DOC "true(1), which valgrind's lackey must be able to run")
  set(probe ${CMAKE_CURRENT_BINARY_DIR}/besyn_lackey_probe)
  execute_process(COMMAND ${BESYN_HOST_CC} -O2 -o ${probe} ${CMAKE_CURRENT_LIST_DIR}/lackey_events.c
    RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "besyn: ${BESYN_HOST_CC} does not build tests/trace/lackey_events.c: ${error}")
  endif()
  execute_process(COMMAND ${probe} -plugin probe,in=/dev/null,out=${probe}.events
                          ${BESYN_TRACE_VALGRIND} ${BESYN_TRUE}
    TIMEOUT 180 RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  file(REMOVE ${probe} ${probe}.events)
  if(NOT status STREQUAL "0")
    set(besyn_trace_lackey_why "valgrind's lackey does not finish a run of this machine's programs (${status})")
  endif()
endif()

# What records the trace: the plugin where a qemu-user loads it, otherwise
# lackey; BESYN_TRACE_PRODUCER chooses one.
set(BESYN_TRACE_PRODUCER "" CACHE STRING "what records the trace: plugin, lackey, or empty (the plugin where it loads, else lackey)")
set(besyn_trace_lackey ${PROJECT_BINARY_DIR}/tests/trace/lackey_events)
set(besyn_trace_plugin ${PROJECT_BINARY_DIR}/tests/trace/libbesyn_trace.so)
set(besyn_trace_plugin_emulator ${BESYN_TRACE_QEMU} ${rest})
set(besyn_trace_lackey_emulator ${besyn_trace_lackey} ${BESYN_TRACE_VALGRIND} ${rest})
if(BESYN_TRACE_PRODUCER STREQUAL "lackey" OR (NOT BESYN_TRACE_PRODUCER AND besyn_trace_plugin_why))
  set(besyn_trace_producer lackey)
  set(besyn_trace_why ${besyn_trace_lackey_why})
  set(besyn_trace_unavailable ${besyn_trace_lackey_unavailable})
  # Neither: not required only where neither can be had, the plugin's
  # qemu-user found and loading none and valgrind unable to run these
  # programs; a valgrind merely not installed is missing.
  if(besyn_trace_why AND NOT BESYN_TRACE_PRODUCER)
    set(besyn_trace_why "${besyn_trace_plugin_why}, and ${besyn_trace_lackey_why}")
    set(besyn_trace_unavailable)
    if(besyn_trace_plugin_unavailable AND (besyn_trace_lackey_foreign OR besyn_trace_lackey_unavailable))
      set(besyn_trace_unavailable ${besyn_trace_plugin_unavailable})
    endif()
  endif()
  set(besyn_trace_emulator ${besyn_trace_lackey_emulator})
  set(besyn_trace_producer_file ${besyn_trace_lackey})
elseif(NOT BESYN_TRACE_PRODUCER OR BESYN_TRACE_PRODUCER STREQUAL "plugin")
  set(besyn_trace_producer plugin)
  set(besyn_trace_why ${besyn_trace_plugin_why})
  set(besyn_trace_unavailable ${besyn_trace_plugin_unavailable})
  set(besyn_trace_emulator ${besyn_trace_plugin_emulator})
  set(besyn_trace_producer_file ${besyn_trace_plugin})
else()
  message(FATAL_ERROR "besyn: BESYN_TRACE_PRODUCER=${BESYN_TRACE_PRODUCER}: neither plugin nor lackey")
endif()
if(NOT besyn_trace_why)
  message(STATUS "besyn: the trace check runs under ${besyn_trace_producer}")
endif()

if(NOT besyn_trace_why AND NOT TARGET besyn_trace_driver)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/tests/trace)
  if(NOT besyn_trace_plugin_why)
    add_custom_command(OUTPUT ${besyn_trace_plugin}
      COMMAND ${BESYN_HOST_CC} -O2 -shared -fPIC -o ${besyn_trace_plugin}
              ${CMAKE_CURRENT_LIST_DIR}/plugin.c
      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/plugin.c ${CMAKE_CURRENT_LIST_DIR}/events.h
      COMMENT "Building the trace plugin for qemu-user" VERBATIM)
    add_custom_target(besyn_trace_plugin ALL DEPENDS ${besyn_trace_plugin})
  endif()
  if(NOT besyn_trace_lackey_why)
    add_custom_command(OUTPUT ${besyn_trace_lackey}
      COMMAND ${BESYN_HOST_CC} -O2 -o ${besyn_trace_lackey} ${CMAKE_CURRENT_LIST_DIR}/lackey_events.c
      DEPENDS ${CMAKE_CURRENT_LIST_DIR}/lackey_events.c ${CMAKE_CURRENT_LIST_DIR}/events.h
      COMMENT "Building the trace's converter of valgrind's lackey log" VERBATIM)
    add_custom_target(besyn_trace_lackey ALL DEPENDS ${besyn_trace_lackey})
  endif()

  # The driver, for the target: linked with an archive by check_trace.sh,
  # or built here to load a shared library. No builtin yn: it defines its
  # own. Its symbols are dynamic, for dladdr; bound at load time, as every
  # program must be on MIPS (src/CMakeLists.txt), with RELRO.
  set(driver ${CMAKE_CURRENT_LIST_DIR}/driver.c)
  add_library(besyn_trace_driver_object OBJECT ${driver})
  add_executable(besyn_trace_driver ${driver})
  target_compile_definitions(besyn_trace_driver PRIVATE BESYN_TRACE_DLOPEN)
  target_link_options(besyn_trace_driver PRIVATE -rdynamic "LINKER:-z,relro,-z,now")
  target_link_libraries(besyn_trace_driver PRIVATE ${CMAKE_DL_LIBS})
  # The hooks it looks for: this target's, from its row (tests/CMakeLists.txt).
  separate_arguments(besyn_trace_hooks UNIX_COMMAND "${besyn_hooks} ${besyn_shared_hooks}")
  list(REMOVE_DUPLICATES besyn_trace_hooks)
  list(TRANSFORM besyn_trace_hooks REPLACE "(.+)" "\"\\1\",")
  list(JOIN besyn_trace_hooks "" besyn_trace_hooks)
  # No debug information: valgrind 3.19 (Debian 12) gives up on clang 19's
  # in the driver, and the driver is not what the trace judges.
  foreach(target IN ITEMS besyn_trace_driver_object besyn_trace_driver)
    target_compile_definitions(${target} PRIVATE "BESYN_TRACE_HOOKS=${besyn_trace_hooks}")
    target_compile_options(${target} PRIVATE -fno-builtin -g0)
    set_target_properties(${target} PROPERTIES INTERPROCEDURAL_OPTIMIZATION OFF)
  endforeach()
endif()

# The target's C compiler and flags, to link the driver with an archive.
string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
separate_arguments(besyn_trace_cc UNIX_COMMAND
  "${CMAKE_C_COMPILER} ${CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${type}} ${CMAKE_EXE_LINKER_FLAGS}")

# The arguments of check_trace.sh and mutants.sh after the file: the
# emulator and the compiler, each counted.
function(besyn_trace_arguments out)
  list(LENGTH besyn_trace_emulator emulator_count)
  list(LENGTH besyn_trace_cc cc_count)
  set(${out} ${emulator_count} ${besyn_trace_emulator} ${cc_count} ${besyn_trace_cc} PARENT_SCOPE)
endfunction()

function(besyn_trace_test name file)
  cmake_parse_arguments(PARSE_ARGV 2 arg "STRIPPED" "" "")
  if(besyn_trace_why)
    besyn_not_run(${name} "the trace cannot run: ${besyn_trace_why}" ${besyn_trace_unavailable})
  else()
    list(LENGTH besyn_trace_emulator count)
    set(environment)
    if(arg_STRIPPED)
      set(environment ENVIRONMENT BESYN_TRACE_STRIPPED=${CMAKE_READELF})
    endif()
    besyn_test(${name} ${environment}
      COMMAND sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_trace.sh ${besyn_trace_producer_file}
              $<TARGET_OBJECTS:besyn_trace_driver_object> $<TARGET_FILE:besyn_trace_driver>
              ${CMAKE_CURRENT_BINARY_DIR}/${name} ${file}
              ${count} ${besyn_trace_emulator} ${besyn_trace_cc})
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    set_property(TEST ${name} PROPERTY FIXTURES_REQUIRED ${arg_UNPARSED_ARGUMENTS})
  endif()
endfunction()
