# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# besyn_fortran_probe(<out> <compiler> [FLAG...]): whether a Fortran
# compiler that was found works at all, as the tests use it: it compiles
# an empty program with -c, and links the object into a program. <out> is
# empty where it does, else why not, for a stand-in's reason (LFortran
# without an LLVM backend refuses -c; flang-21's driver, where its package
# lacks compiler-rt's builtins or installs its run time where the driver
# does not look, links nothing; LFortran's soft-float objects link with no
# hard-float one). Once for each compiler and flags: the answer is cached.
include_guard(GLOBAL)
function(besyn_fortran_probe out compiler)
  string(MAKE_C_IDENTIFIER "BESYN_PROBE_${compiler}_${ARGN}" var)
  if(NOT DEFINED ${var})
    set(dir ${PROJECT_BINARY_DIR}/probes/${var})
    file(REMOVE_RECURSE ${dir})
    file(WRITE ${dir}/probe.f90 "program probe\nend program probe\n")
    set(why)
    foreach(step IN ITEMS compile link)
      if(step STREQUAL "compile")
        set(command ${compiler} ${ARGN} -c probe.f90 -o probe.o)
        set(fails "compiles nothing (-c)")
      else()
        set(command ${compiler} ${ARGN} probe.o -o probe)
        set(fails "links no program")
      endif()
      execute_process(COMMAND ${command} WORKING_DIRECTORY ${dir}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
      if(NOT status EQUAL 0)
        # The first line that says what went wrong, without the list
        # separator a stand-in's reason may not hold.
        string(REGEX MATCH "[^\n]*([Ee]rror|cannot|can't|not |requires)[^\n]*" line "${output}")
        if(NOT line)
          string(REGEX MATCH "[^\n]+" line "${output}")
        endif()
        string(REPLACE ";" "," line "${line}")
        string(STRIP "${line}" line)
        set(why "${compiler} ${fails}")
        if(line)
          string(APPEND why ": ${line}")
        endif()
        break()
      endif()
    endforeach()
    set(${var} "${why}" CACHE INTERNAL "why ${compiler} cannot build the tests' programs")
  endif()
  set(${out} "${${var}}" PARENT_SCOPE)
endfunction()
