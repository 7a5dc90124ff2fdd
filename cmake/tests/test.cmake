# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn_test(NAME [BUILDS | TIMEOUT SECONDS] [NEEDS FIXTURE...] [SETS FIXTURE]
#            [MAY_SKIP] [WORKING_DIRECTORY DIR] [ENVIRONMENT VAR=VALUE...]
#            [PROPERTIES PROPERTY VALUE...] [EXPAND_LISTS] COMMAND ARG...)
# registers the test NAME, which runs COMMAND (add_test's COMMAND, with
# COMMAND_EXPAND_LISTS under EXPAND_LISTS). BUILDS: the test configures and
# builds a project, and gets BESYN_BUILD_TEST_TIMEOUT; without BUILDS or
# TIMEOUT it gets BESYN_TEST_TIMEOUT at the end of the directory
# (timeouts.cmake). NEEDS and SETS: the fixtures it requires and the one it
# sets up. MAY_SKIP: the test exits 77 where it finds nothing to check, and
# is then reported as not run. PROPERTIES: any other property, one value
# each. COMMAND comes last; none of its arguments may be one of these
# keywords. A function: the test belongs to its caller's directory.
include_guard(GLOBAL)
function(besyn_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "BUILDS;MAY_SKIP;EXPAND_LISTS"
    "TIMEOUT;SETS;WORKING_DIRECTORY" "NEEDS;ENVIRONMENT;PROPERTIES;COMMAND")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_COMMAND)
    message(FATAL_ERROR "besyn_test(${name}): no COMMAND, or before it: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(add)
  if(arg_WORKING_DIRECTORY)
    list(APPEND add WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  endif()
  if(arg_EXPAND_LISTS)
    list(APPEND add COMMAND_EXPAND_LISTS)
  endif()
  add_test(NAME ${name} COMMAND ${arg_COMMAND} ${add})
  if(arg_BUILDS)
    set(arg_TIMEOUT ${BESYN_BUILD_TEST_TIMEOUT})
  endif()
  if(DEFINED arg_TIMEOUT)
    list(APPEND arg_PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_MAY_SKIP)
    list(APPEND arg_PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  if(DEFINED arg_SETS)
    list(APPEND arg_PROPERTIES FIXTURES_SETUP ${arg_SETS})
  endif()
  while(arg_PROPERTIES)
    list(POP_FRONT arg_PROPERTIES property value)
    set_property(TEST ${name} PROPERTY ${property} "${value}")
  endwhile()
  # Lists: a property each.
  if(DEFINED arg_NEEDS)
    set_property(TEST ${name} PROPERTY FIXTURES_REQUIRED ${arg_NEEDS})
  endif()
  if(DEFINED arg_ENVIRONMENT)
    set_property(TEST ${name} PROPERTY ENVIRONMENT ${arg_ENVIRONMENT})
  endif()
endfunction()
