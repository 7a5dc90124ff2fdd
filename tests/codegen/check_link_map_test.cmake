# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The build's check of the shared library's link map
# (cmake/build/check_link_map.cmake) against links of a small shared object by
# this build's compiler and flags: with -Ofast last on the line, which
# links crtfastmath.o, the check must fail and remove the object; with -O2
# -fno-fast-math after it, as the library is linked, it must pass; and
# where the link wrote no map, it must fail and remove the object.
#
# cmake -DCXX=... -DWORK=... -DCHECK=... [-DFLAGS=a|b] -P check_link_map_test.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" flags "${FLAGS}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/f.cpp" "extern \"C\" double f(double x) { return x * 0.5; }\n")

# The check's verdict on the map MAP of LIBRARY: its status and what it said.
function(check map library)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DMAP=${map} -DLIBRARY=${library} -P "${CHECK}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(STRIP "${output}" output)
  if(output STREQUAL "")
    set(output "(it said nothing)")
  endif()
  set(status ${status} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

set(failed)
foreach(case IN ITEMS fast guarded)
  set(options -Ofast)
  if(case STREQUAL "guarded")
    list(APPEND options -O2 -fno-fast-math -fno-unsafe-math-optimizations)
  endif()
  list(JOIN options " " shown)
  set(library "${WORK}/lib${case}.so")
  set(map "${WORK}/${case}.map")
  execute_process(COMMAND "${CXX}" ${flags} -fPIC -shared -o "${library}" "${WORK}/f.cpp"
      "-Wl,-Map=${map}" ${options}
    COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS "${map}" named REGEX "crtfastmath\\.o")
  list(LENGTH named named)
  check("${map}" "${library}")
  if(case STREQUAL "fast")
    if(status EQUAL 0)
      string(APPEND failed "the check passed a link with ${shown} last, whose map names "
        "crtfastmath.o ${named} times. The check said: ${output}\n")
    elseif(EXISTS "${library}")
      string(APPEND failed "the check failed a link with ${shown} last but left the "
        "library in place. The check said: ${output}\n")
    else()
      string(REGEX MATCH "took in [^,]*" what "${output}")
      message("${shown} last: the check fails (${what})")
    endif()
  elseif(NOT status EQUAL 0)
    string(APPEND failed "the check failed a link with ${shown} last, whose map names "
      "crtfastmath.o ${named} times. The check said: ${output}\n")
  else()
    message("${shown} last: the check passes")
  endif()
endforeach()

# A link whose map went elsewhere (a -Map of the build's own, later on the line).
file(COPY_FILE "${WORK}/libguarded.so" "${WORK}/libnomap.so")
check("${WORK}/nomap.map" "${WORK}/libnomap.so")
if(status EQUAL 0 OR EXISTS "${WORK}/libnomap.so")
  string(APPEND failed "the check of a link that wrote no map passed or left the library "
    "in place. The check said: ${output}\n")
else()
  message("no map: the check fails")
endif()

if(failed)
  string(STRIP "${failed}" failed)
  message(FATAL_ERROR "FAIL: ${failed}")
endif()
