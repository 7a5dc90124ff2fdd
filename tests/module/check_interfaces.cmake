# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The Fortran interfaces as they ship, used as callers use them: the
# module's source (MODULE_SOURCE) compiled with the caller's own flags, the
# include file from each directory it is installed in (INCLUDE_DIRS), and
# every caller linked with the archive (LIBRARY) and run on the cases
# (CASES), or, where it must not compile, rejected with the compiler's
# message for it.
#
# BUILD_FLAGS (the build's own Fortran flags, which select the target's
# ABI) come first on every compile and link, LINKER_FLAGS on every link.
#
# cmake -DFC=... -DFC_ID=GNU|LLVMFlang -DMODULE_SOURCE=... -DINCLUDE_DIRS=a|b
#       -DLIBRARY=libbesyn.a -DCASES=cases.txt -DWORK=... [-DBUILD_FLAGS=...]
#       [-DLINKER_FLAGS=...] [-DEMULATOR=a|b] -P check_interfaces.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{LC_ALL} C)   # plain quotes in the compiler's messages
foreach(var IN ITEMS FC FC_ID MODULE_SOURCE INCLUDE_DIRS LIBRARY CASES WORK)
  if("${${var}}" STREQUAL "")
    message(FATAL_ERROR "check_interfaces.cmake: ${var} is not set")
  endif()
endforeach()
foreach(file IN ITEMS "${MODULE_SOURCE}" "${LIBRARY}" "${CASES}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "FAIL: ${file} does not exist")
  endif()
endforeach()
string(REPLACE "|" ";" include_dirs "${INCLUDE_DIRS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
separate_arguments(build_flags UNIX_COMMAND "${BUILD_FLAGS}")
separate_arguments(linker_flags UNIX_COMMAND "${LINKER_FLAGS}")
set(callers ${CMAKE_CURRENT_LIST_DIR})
set(f77_caller ${CMAKE_CURRENT_LIST_DIR}/../differential/f77_caller.F)

# How each compiler rejects an argument of the wrong kind.
set(GNU_x "Type mismatch in argument 'x' at \\(1\\); passed REAL\\(8\\) to REAL\\(4\\)")
set(GNU_n "Type mismatch in argument 'n' at \\(1\\); passed INTEGER\\(8\\) to INTEGER\\(4\\)")
set(LLVMFlang_x "Actual argument type 'REAL\\(8\\)' is not compatible with dummy argument type 'REAL\\(4\\)'")
set(LLVMFlang_n "Actual argument type 'INTEGER\\(8\\)' is not compatible with dummy argument type 'INTEGER\\(4\\)'")
if(NOT DEFINED ${FC_ID}_x)
  message(FATAL_ERROR "check_interfaces.cmake: no messages known for ${FC_ID}")
endif()

set(failed)
function(run step)
  string(REPLACE ";" " " shown "${ARGN}")
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${dir}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(status ${status} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  message("  ${step}: ${shown}\n${out}")
endfunction()

# check(NAME CALLER SOURCE [FLAGS flag...] [INCLUDE dir] [REJECT regex]):
# compiles the module's source and then the caller, both with FLAGS (as a
# caller's build compiles both), and the caller with -I of INCLUDE; then
# either expects the compiler to refuse it with REJECT, or links it with the
# archive and runs it on the cases.
function(check name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CALLER;INCLUDE;REJECT" "FLAGS")
  set(dir "${WORK}/${name}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  message("${name}:")
  set(includes -I.)
  if(arg_INCLUDE)
    list(APPEND includes "-I${arg_INCLUDE}")
  endif()
  run("module" "${FC}" ${build_flags} ${arg_FLAGS} -c "${MODULE_SOURCE}" -o besyn_mod.o)
  if(NOT status EQUAL 0)
    set(failed ${failed} "${name}: the module's source does not compile" PARENT_SCOPE)
    return()
  endif()
  run("caller" "${FC}" ${build_flags} ${arg_FLAGS} ${includes} -c "${arg_CALLER}" -o caller.o)
  if(arg_REJECT)
    if(status EQUAL 0)
      set(failed ${failed} "${name}: the compiler accepted a caller it must reject" PARENT_SCOPE)
    elseif(NOT out MATCHES "${arg_REJECT}")
      set(failed ${failed} "${name}: rejected, but not with: ${arg_REJECT}" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(NOT status EQUAL 0)
    set(failed ${failed} "${name}: the caller does not compile" PARENT_SCOPE)
    return()
  endif()
  # Nothing of the module is linked: it has no code.
  run("link" "${FC}" ${build_flags} ${arg_FLAGS} caller.o "${LIBRARY}" -lm ${linker_flags} -o caller)
  if(NOT status EQUAL 0)
    set(failed ${failed} "${name}: the caller does not link" PARENT_SCOPE)
    return()
  endif()
  run("run" ${emulator} "${dir}/caller" "${CASES}")
  if(NOT status EQUAL 0)
    set(failed ${failed} "${name}: the caller fails (${status})" PARENT_SCOPE)
  endif()
endfunction()

# A default-kind caller of a module compiled with the same promoting flag,
# as a caller's build compiles it: the kinds are C's whatever the flags, so
# the call does not compile; a caller that names the C kinds compiles and
# runs right.
check(real8_rejected CALLER ${callers}/module_caller.f90
  FLAGS -fdefault-real-8 REJECT "${${FC_ID}_x}")
check(integer8_rejected CALLER ${callers}/module_caller.f90
  FLAGS -fdefault-integer-8 REJECT "${${FC_ID}_n}")
check(c_kinds_under_default_8 CALLER ${callers}/c_kinds_caller.f90
  FLAGS -fdefault-integer-8 -fdefault-real-8)
# A caller that takes everything the module offers (no only:) and has
# names of its own that the module uses inside.
check(own_names CALLER ${callers}/own_names_caller.f90)
# External names without the trailing underscore: the module's binding
# still names besyn_.
check(no_underscoring CALLER ${callers}/module_caller.f90 FLAGS -fno-underscoring)
# The include file in free and in fixed form, from each directory it ships in.
set(i 0)
foreach(include_dir IN LISTS include_dirs)
  math(EXPR i "${i} + 1")
  check(include_free_form_${i} CALLER ${callers}/include_free_caller.f90 INCLUDE ${include_dir})
  check(include_fixed_form_${i} CALLER ${f77_caller} INCLUDE ${include_dir} FLAGS -DBESYN_INCLUDE)
endforeach()

if(failed)
  list(JOIN failed "\n  " failed)
  message(FATAL_ERROR "FAIL:\n  ${failed}")
endif()
message("every caller compiled, linked and ran, or was rejected, as it must be")
