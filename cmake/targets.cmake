# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The table of targets, targets.json: a row per target, named by its Debian
# triplet, which is also its preset's name. A row's fields:
#   triplet           the target; its compilers are g++-/gfortran-<triplet>
#   compiler          the compilers' triplet, where it is another (sparc)
#   name              what docs/targets.md's table calls it
#   processor         CMAKE_SYSTEM_PROCESSOR
#   bits, endian      word size and byte order
#   hooks             the profiler hooks -pg may call there, the usual first
#   shared_hooks      what libbesyn.so imports for it, where not the hook
#   hook_note         what the documents' hook cell has after the hook
#   emulator          the command that runs its programs, before
#                     -L <target's tree>
#   emulator_release  the Debian release whose qemu-user that is, where not
#                     this machine's (.ci/run fetches it into build-qemu/bin)
#   runs              how its programs run, where not "under `emulator`"
#   native            the build machine itself: no cross preset
#   vm                its tests run in a virtual machine: no test preset
#   test              the documents' test command cell, where not its
#                     workflow preset's
#   release           the Debian release whose root builds it, where the
#                     toolchain is not in this machine's release
#   packages          Debian packages it needs beyond its compilers
# A target without quirks builds with toolchains/cross.cmake alone; one
# with toolchains/<triplet>.cmake uses that, which says how it differs.
#
# And a row per Debian release CI uses, named by its codename:
#   codename, number  e.g. trixie, 13; testing's and unstable's number is
#                     "testing" or "unstable", their suite's name (testing
#                     takes its version number when it is released)
#   host              this machine's release: it builds every target
#                     without a "release"
#   jobs              what CI runs in a root of it: debian-release
#                     (README's commands), debian-package (the source
#                     package; debian-package-with-wrong: also from wrong
#                     libraries, whose build and autopkgtest must fail),
#                     cross-root (the targets it builds)
#   architectures     the Debian architectures .ci/debian-package --arch
#                     builds it for (Debian 13's armel, ppc64el and s390x
#                     are not among them: the archive CI uses lists but
#                     does not serve them)
#   ci_architectures  those whose package build CI runs, beside amd64's
#   cross_targets     targets its cross-root builds beside those whose
#                     "release" it is (which this machine builds too)
#   cross_gcc         the gcc version its cross-root builds with, through
#                     Debian's versioned drivers (g++-N-<triplet>), where
#                     not the release's default cross compilers
#   trace_qemu        the Debian release whose qemu-user (dynamically
#                     linked, so it loads plugins) runs the trace check in
#                     its cross-root, where its own does not
#   trace_qemu_cannot_run  targets whose programs that qemu-user cannot
#                     run with this release's libraries: their trace
#                     tests are stand-ins there
#   backport          the source package needs packaging/debian-backport.sh
#                     (.ci/debian-package runs it there alone; the script
#                     edits debian/ for exactly these releases)
#   release_expires   its archive's Release file carries a Valid-Until (a
#                     week ahead: testing's and unstable's), which a mirror
#                     refreshed less often lets pass: its roots skip apt's
#                     check of that date (.ci/debian-root)
#   lacks             the packages of tests/not_run/not_run_packages.txt
#                     that its archive does not have, on any architecture
#   lintian_allowed   lintian tags (regular expressions) its older lintian
#                     gives the package, written for unstable
#   not_run           tests that cannot run there, on any architecture, and
#                     not_run_why; an item that names a group of
#                     not_run_groups stands for its tests
#   arch              by Debian architecture (arm64), what holds there
#                     beside the above: its own lacks (what that
#                     architecture's archive has not either), not_run and
#                     not_run_why (a tool the source package does not
#                     build-depend on there, since it is missing or broken)
#                     and emulated_not_run, emulated_not_run_why: what
#                     does not run there under the architecture's
#                     emulator only (.ci/debian-package --arch on this
#                     machine), beside its not_run
#
# And not_run_groups: by tool, the tests that need it (where it is missing
# or broken, all of them are not run).
#
# As a script, prints one item a line (an array's items each on its own):
#   cmake -DTARGET=<triplet>|-DRELEASE=<codename> -DFIELD=<field> -P cmake/targets.cmake
#   cmake -DRELEASE=<codename> -DARCH=<arch> -DFIELD=lacks|not_run|not_run_why [-DEMULATED=ON] -P cmake/targets.cmake
# (a release's field on that architecture: its arch part's too, and
# not_run's groups as their tests; ARCH=each: on each of its architectures,
# amd64 where it names none, an item a line after the architecture;
# EMULATED: under its emulator, with the arch part's emulated_not_run).
#   cmake -DLIST=<field>|packages [-DWHERE=<field>=<value>] [-DROWS=releases] -P cmake/targets.cmake
#   [-DGCC_VERSION=N, with LIST=packages]
# LIST gives the field of every target's row (LIST=triplet: the targets;
# with ROWS=releases, of every release's), or with WHERE of the rows whose
# field has that value or item (empty: the rows without it; WHERE=release=
# are the targets built on this machine). LIST=packages gives the targets'
# compilers and packages (with GCC_VERSION, Debian's versioned packages of
# that gcc: g++-N-<triplet>). A field that no row of the table has is an
# error (a misspelt one would read as empty); one that other rows have and
# this row lacks reads as empty.
include_guard(GLOBAL)
cmake_minimum_required(VERSION 3.25)
# A global property, not a variable: the guard keeps a later includer's
# directory from reading the file again.
file(READ "${CMAKE_CURRENT_LIST_DIR}/targets.json" besyn_targets_json)
set_property(GLOBAL PROPERTY besyn_targets_json "${besyn_targets_json}")

# besyn_rows(<out> <table> <key>): the key of every row of the table
# (targets: triplet, releases: codename), in its order. Each row's text is
# kept too, once for the process, so that a field is read from its row
# rather than from the whole document: string(JSON) parses all the text it
# is given, and under an emulator the readers of the table were slow.
function(besyn_rows out table key)
  get_property(known GLOBAL PROPERTY besyn_rows_${table} SET)
  if(NOT known)
    get_property(besyn_targets_json GLOBAL PROPERTY besyn_targets_json)
    string(JSON rows GET "${besyn_targets_json}" ${table})
    string(JSON count LENGTH "${rows}")
    set(keys)
    # RANGE -1 would still give 0: an empty array has no items.
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        string(JSON row GET "${rows}" ${i})
        string(JSON name GET "${row}" ${key})
        set_property(GLOBAL PROPERTY besyn_row_${table}_${i} "${row}")
        list(APPEND keys ${name})
      endforeach()
    endif()
    set_property(GLOBAL PROPERTY besyn_rows_${table} "${keys}")
  endif()
  get_property(keys GLOBAL PROPERTY besyn_rows_${table})
  set(${out} ${keys} PARENT_SCOPE)
endfunction()

# besyn_json_value(<out> <json> <member>...): the value at that path of
# the JSON text, an array as a list, a boolean as ON or OFF; empty where
# it has none.
function(besyn_json_value out json)
  string(JSON type ERROR_VARIABLE absent TYPE "${json}" ${ARGN})
  set(value)
  if(type STREQUAL "ARRAY")
    string(JSON count LENGTH "${json}" ${ARGN})
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(j RANGE ${last})
        string(JSON item GET "${json}" ${ARGN} ${j})
        list(APPEND value "${item}")
      endforeach()
    endif()
  elseif(NOT absent)
    string(JSON value GET "${json}" ${ARGN})
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# besyn_check_field(<table> <field>): an error, listing the table's
# fields, unless some row of the table has the field: a misspelt field must
# not read as empty.
function(besyn_check_field table field)
  get_property(read GLOBAL PROPERTY besyn_fields_${table} SET)
  if(NOT read)
    set(key codename)
    if(table STREQUAL "targets")
      set(key triplet)
    endif()
    besyn_rows(names ${table} ${key})
    set(fields)
    list(LENGTH names count)
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        get_property(row GLOBAL PROPERTY besyn_row_${table}_${i})
        string(JSON n LENGTH "${row}")
        math(EXPR n "${n} - 1")
        foreach(j RANGE ${n})
          string(JSON member MEMBER "${row}" ${j})
          list(APPEND fields ${member})
        endforeach()
      endforeach()
      list(REMOVE_DUPLICATES fields)
      list(SORT fields)
    endif()
    set_property(GLOBAL PROPERTY besyn_fields_${table} "${fields}")
  endif()
  get_property(fields GLOBAL PROPERTY besyn_fields_${table})
  if(NOT field IN_LIST fields)
    list(JOIN fields " " fields)
    message(FATAL_ERROR "besyn: no row of cmake/targets.json's ${table} has a field "
      "'${field}'; theirs are: ${fields}")
  endif()
endfunction()

# besyn_row(<out> <table> <key> <name>): the row's text. An unknown name is
# an error that lists the known.
function(besyn_row out table key name)
  besyn_rows(names ${table} ${key})
  list(FIND names "${name}" i)
  if(i LESS 0)
    list(JOIN names " " names)
    message(FATAL_ERROR "besyn: '${name}' is no ${key} of cmake/targets.json; "
      "its ${table} are: ${names}")
  endif()
  get_property(row GLOBAL PROPERTY besyn_row_${table}_${i})
  set(${out} "${row}" PARENT_SCOPE)
endfunction()

# besyn_row_field(<out> <table> <key> <name> <field>): the field of the
# row whose key is name (besyn_json_value); empty where the row has none but
# others do. An unknown name, or a field no row has, is an error that
# lists the known.
function(besyn_row_field out table key name field)
  besyn_row(row ${table} ${key} "${name}")
  besyn_check_field(${table} ${field})
  besyn_json_value(value "${row}" ${field})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# besyn_targets(<out>): every triplet, in the table's order;
# besyn_target_field(<out> <triplet> <field>) and
# besyn_release_field(<out> <codename> <field>): a field of a row.
function(besyn_targets out)
  besyn_rows(rows targets triplet)
  set(${out} ${rows} PARENT_SCOPE)
endfunction()
function(besyn_target_field out triplet field)
  besyn_row_field(value targets triplet "${triplet}" ${field})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
function(besyn_release_field out codename field)
  besyn_row_field(value releases codename "${codename}" ${field})
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# besyn_release_arch_field(<out> <codename> <arch> <field> [EMULATED]):
# lacks, not_run or not_run_why of a release on one Debian architecture:
# the row's, with what its arch part adds (reasons joined by ". "), and
# with EMULATED its emulated_not_run(_why) too; not_run's groups as their
# tests. An architecture the row's "architectures" does not name is an
# error.
function(besyn_release_arch_field out codename arch field)
  if(NOT field MATCHES "^(lacks|not_run|not_run_why)$")
    message(FATAL_ERROR "besyn: ${field} is no field of a release's architecture")
  endif()
  besyn_row(row releases codename ${codename})
  besyn_json_value(known "${row}" architectures)
  if(known AND NOT arch IN_LIST known)
    list(JOIN known " " known)
    message(FATAL_ERROR "besyn: ${codename} has no architecture '${arch}'; "
      "its architectures in cmake/targets.json are: ${known}")
  endif()
  besyn_json_value(value "${row}" ${field})
  set(parts ${field})
  if("EMULATED" IN_LIST ARGN AND field MATCHES "^not_run")
    list(APPEND parts emulated_${field})
  endif()
  foreach(part IN LISTS parts)
    besyn_json_value(own "${row}" arch ${arch} ${part})
    if(field STREQUAL "not_run_why")
      if(value AND own)
        string(APPEND value ". ")
      endif()
      string(APPEND value "${own}")
    else()
      list(APPEND value ${own})
    endif()
  endforeach()
  if(field STREQUAL "not_run")
    get_property(besyn_targets_json GLOBAL PROPERTY besyn_targets_json)
    string(JSON groups GET "${besyn_targets_json}" not_run_groups)
    set(tests)
    foreach(item IN LISTS value)
      string(JSON type ERROR_VARIABLE no_group TYPE "${groups}" ${item})
      if(no_group)
        list(APPEND tests ${item})
      else()
        besyn_json_value(group "${groups}" ${item})
        list(APPEND tests ${group})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES tests)
    set(value ${tests})
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# besyn_target_of_build(<out>): the row this build is for: BESYN_TARGET
# (set by the cross toolchain files), else the C++ compiler's own target
# without a vendor part (clang's x86_64-pc-linux-gnu is x86_64-linux-gnu);
# empty for a target the table does not know.
function(besyn_target_of_build out)
  set(target "${BESYN_TARGET}")
  if(NOT target)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
      OUTPUT_VARIABLE target OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REGEX REPLACE "^([^-]+)-(pc|unknown)-" "\\1-" target "${target}")
  endif()
  besyn_targets(triplets)
  if(NOT target IN_LIST triplets)
    set(target)
  endif()
  set(${out} "${target}" PARENT_SCOPE)
endfunction()

# besyn_target_runs(<out> <triplet>): how its programs run, as the
# documents say it.
function(besyn_target_runs out triplet)
  besyn_target_field(runs ${triplet} runs)
  if(NOT runs)
    besyn_target_field(emulator ${triplet} emulator)
    list(JOIN emulator " " emulator)
    set(runs "under `${emulator}`")
  endif()
  set(${out} "${runs}" PARENT_SCOPE)
endfunction()

# besyn_target_packages(<out> <triplet> [<gcc-version>]): the Debian
# packages it needs: its compilers (a cross target's) and its packages,
# the compilers' of that gcc version (g++-N-..., gfortran-N-...) if given.
function(besyn_target_packages out triplet)
  besyn_target_field(native ${triplet} native)
  besyn_target_field(compiler ${triplet} compiler)
  besyn_target_field(packages ${triplet} packages)
  if(NOT compiler)
    set(compiler ${triplet})
  endif()
  # Debian's package names have no underscore: x86_64's are x86-64.
  string(REPLACE "_" "-" compiler "${compiler}")
  if(NOT native)
    list(PREPEND packages g++-${compiler} gfortran-${compiler})
  endif()
  if(ARGV2)
    list(TRANSFORM packages REPLACE "^(gcc|g\\+\\+|gfortran)-" "\\1-${ARGV2}-")
  endif()
  set(${out} ${packages} PARENT_SCOPE)
endfunction()

# besyn_all_hooks(<out>): every hook name of the table.
function(besyn_all_hooks out)
  besyn_targets(triplets)
  set(all)
  foreach(triplet IN LISTS triplets)
    foreach(field IN ITEMS hooks shared_hooks)
      besyn_target_field(hooks ${triplet} ${field})
      list(APPEND all ${hooks})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  set(items)
  if(DEFINED RELEASE AND ARCH STREQUAL "each" AND DEFINED FIELD)
    besyn_release_field(arches "${RELEASE}" architectures)
    if(NOT arches)
      set(arches amd64)
    endif()
    foreach(arch IN LISTS arches)
      besyn_release_arch_field(values "${RELEASE}" ${arch} "${FIELD}")
      foreach(value IN LISTS values)
        list(APPEND items "${arch} ${value}")
      endforeach()
    endforeach()
  elseif(DEFINED RELEASE AND DEFINED ARCH AND DEFINED FIELD)
    set(emulated)
    if(EMULATED)
      set(emulated EMULATED)
    endif()
    besyn_release_arch_field(items "${RELEASE}" "${ARCH}" "${FIELD}" ${emulated})
  elseif(DEFINED TARGET AND DEFINED FIELD)
    besyn_target_field(items "${TARGET}" "${FIELD}")
  elseif(DEFINED RELEASE AND DEFINED FIELD)
    besyn_release_field(items "${RELEASE}" "${FIELD}")
  elseif(DEFINED LIST)
    if(DEFINED WHERE AND NOT WHERE MATCHES "^([a-z_]+)=(.*)$")
      message(FATAL_ERROR "WHERE is <field>=<value>, not '${WHERE}'")
    endif()
    set(where_field ${CMAKE_MATCH_1})
    set(where_value "${CMAKE_MATCH_2}")
    set(table targets)
    set(key triplet)
    if(ROWS STREQUAL "releases")
      set(table releases)
      set(key codename)
    endif()
    # Even where no row is read.
    foreach(field IN ITEMS ${where_field} ${LIST})
      if(NOT field STREQUAL "packages" OR table STREQUAL "releases")
        besyn_check_field(${table} ${field})
      endif()
    endforeach()
    besyn_rows(names ${table} ${key})
    foreach(triplet IN LISTS names)
      if(where_field)
        besyn_row_field(value ${table} ${key} ${triplet} ${where_field})
        # An array's value is any of its items.
        if(NOT value STREQUAL where_value AND NOT where_value IN_LIST value)
          continue()
        endif()
      endif()
      if(NOT LIST STREQUAL "packages")
        besyn_row_field(value ${table} ${key} ${triplet} ${LIST})
        list(APPEND items ${value})
        continue()
      endif()
      besyn_target_packages(packages ${triplet} ${GCC_VERSION})
      list(APPEND items ${packages})
    endforeach()
    if(LIST STREQUAL "packages")
      list(REMOVE_DUPLICATES items)
    endif()
  else()
    message(FATAL_ERROR "usage: cmake -DTARGET=<triplet>|-DRELEASE=<codename> -DFIELD=<field> "
      "-P ${CMAKE_CURRENT_LIST_FILE}\n"
      "       cmake -DLIST=<field>|packages [-DWHERE=<field>=<value>] [-DROWS=releases] "
      "-P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  # One process for all items: under an emulator each one started is dear.
  if(NOT items STREQUAL "")
    execute_process(COMMAND printf "%s\\n" ${items})
  endif()
endif()
