# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# What CI's plan must hold, from cmake/targets.json read on its own (not
# through cmake/targets.cmake, whose reading is under test too), a line
# each:
#   release CODENAME      a release row
#   cell NAME bg CMD...   a root job's cell, as .ci/run --plan prints it
#                         (and the package cell of each ci_architectures)
#   job NAME              a cell of a job this file has no command for
#   root-target TRIPLET   built in a later release's root, not here
#   vm-target TRIPLET     its tests run in a virtual machine
#   root RELEASE PRESET [gcc=N]   run by RELEASE's cross-root
#   package host|RELEASE NAME     installed here, or in RELEASE's root
#
# cmake -DTABLE=cmake/targets.json -P tests/ci/plan_from_table.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${TABLE}" json)

macro(say)
  string(JOIN " " line ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${line}")
endmacro()

# get(<out> <table> <i> <field>): the field of row i, an array as a list;
# empty where the row has none.
function(get out table i field)
  string(JSON type ERROR_VARIABLE absent TYPE "${json}" ${table} ${i} ${field})
  set(value)
  if(type STREQUAL "ARRAY")
    string(JSON n LENGTH "${json}" ${table} ${i} ${field})
    foreach(j RANGE ${n})
      if(j LESS n)
        string(JSON item GET "${json}" ${table} ${i} ${field} ${j})
        list(APPEND value "${item}")
      endif()
    endforeach()
  elseif(NOT absent)
    string(JSON value GET "${json}" ${table} ${i} ${field})
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# rows(<out> <table>): the row indices of the table.
function(rows out table)
  string(JSON n LENGTH "${json}" ${table})
  set(indices)
  foreach(i RANGE ${n})
    if(i LESS n)
      list(APPEND indices ${i})
    endif()
  endforeach()
  set(${out} ${indices} PARENT_SCOPE)
endfunction()

# A target's compilers (of gcc N, if given; a native one has none) and
# packages: Debian's names have x86-64 for x86_64, and their versioned
# compilers are g++-N-<triplet>.
function(packages out i gcc)
  get(triplet targets ${i} triplet)
  get(compiler targets ${i} compiler)
  get(native targets ${i} native)
  get(items targets ${i} packages)
  if(NOT compiler)
    set(compiler ${triplet})
  endif()
  string(REPLACE "_" "-" compiler "${compiler}")
  if(NOT native)
    list(APPEND items g++-${compiler} gfortran-${compiler})
  endif()
  if(gcc)
    list(TRANSFORM items REPLACE "^(gcc|g\\+\\+|gfortran)-" "\\1-${gcc}-")
  endif()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

rows(targets targets)
rows(releases releases)
foreach(i IN LISTS targets)
  get(triplet targets ${i} triplet)
  set(row_${triplet} ${i})
endforeach()

foreach(i IN LISTS targets)
  get(triplet targets ${i} triplet)
  get(release targets ${i} release)
  get(vm targets ${i} vm)
  if(release)
    say(root-target ${triplet})
    continue()
  endif()
  if(vm)
    say(vm-target ${triplet})
  endif()
  packages(items ${i} "")
  foreach(p IN LISTS items)
    say(package host ${p})
  endforeach()
endforeach()

foreach(r IN LISTS releases)
  get(codename releases ${r} codename)
  get(jobs releases ${r} jobs)
  say(release ${codename})
  foreach(job IN LISTS jobs)
    if(job MATCHES "^(debian-release|debian-package|cross-root)$")
      say(cell ${job}.${codename} bg .ci/${job} ${codename})
    elseif(job STREQUAL "debian-package-with-wrong")
      say(cell ${job}.${codename} bg .ci/debian-package ${codename} --with-wrong)
    else()
      say(job ${job}.${codename})
    endif()
  endforeach()
  # The package of each architecture CI builds beside amd64's.
  get(arches releases ${r} ci_architectures)
  foreach(arch IN LISTS arches)
    say(cell debian-package.${codename}-${arch} bg .ci/debian-package ${codename} --arch ${arch})
  endforeach()
  if(NOT "cross-root" IN_LIST jobs)
    continue()
  endif()
  # The root's presets: the targets whose release it is, and its row's
  # cross_targets.
  get(gcc releases ${r} cross_gcc)
  set(presets)
  foreach(i IN LISTS targets)
    get(release targets ${i} release)
    if(release STREQUAL codename)
      list(APPEND presets ${i})
    endif()
  endforeach()
  get(extra releases ${r} cross_targets)
  foreach(triplet IN LISTS extra)
    if(NOT DEFINED row_${triplet})
      message(FATAL_ERROR "${codename}'s cross_targets name ${triplet}, which has no row")
    endif()
    list(APPEND presets ${row_${triplet}})
  endforeach()
  list(REMOVE_DUPLICATES presets)
  foreach(i IN LISTS presets)
    get(triplet targets ${i} triplet)
    if(gcc)
      say(root ${codename} ${triplet} gcc=${gcc})
    else()
      say(root ${codename} ${triplet})
    endif()
    packages(items ${i} "${gcc}")
    foreach(p IN LISTS items)
      say(package ${codename} ${p})
    endforeach()
  endforeach()
endforeach()
