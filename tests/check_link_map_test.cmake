# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The build's check of the shared library's link map
# (cmake/check_link_map.cmake) against two links of a small shared object
# by this build's compiler and flags: with -Ofast last on the line, which
# links crtfastmath.o, the check must fail and remove the object; with -O2
# -fno-fast-math after it, as the library is linked, it must pass.
#
# cmake -DCXX=... -DWORK=... -DCHECK=... [-DFLAGS=a|b] -P check_link_map_test.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" flags "${FLAGS}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/f.cpp" "extern \"C\" double f(double x) { return x * 0.5; }\n")

foreach(case IN ITEMS fast guarded)
  set(options -Ofast)
  if(case STREQUAL "guarded")
    list(APPEND options -O2 -fno-fast-math -fno-unsafe-math-optimizations)
  endif()
  set(library "${WORK}/lib${case}.so")
  execute_process(COMMAND "${CXX}" ${flags} -fPIC -shared -o "${library}" "${WORK}/f.cpp"
      "-Wl,-Map=${WORK}/${case}.map" ${options}
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DMAP=${WORK}/${case}.map -DLIBRARY=${library}
      -P "${CHECK}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(case STREQUAL "fast")
    if(status EQUAL 0 OR EXISTS "${library}")
      message(FATAL_ERROR "FAIL: the check passed a link with -Ofast last (${options}), "
        "or left the library in place:\n${output}")
    endif()
    string(REGEX MATCH "took in [^,]*" what "${output}")
    message("-Ofast last: the check fails (${what})")
  elseif(NOT status EQUAL 0)
    message(FATAL_ERROR "FAIL: the check failed a link with ${options}:\n${output}")
  else()
    list(JOIN options " " shown)
    message("${shown} last: the check passes")
  endif()
endforeach()
