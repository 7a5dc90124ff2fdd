# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Included by cpack-pre-build.cmake for the Debian packages, with CPack's
# variables, before the packages' own Debian files are staged: splits the
# staged install between the packages as dh does, by the source package's
# lists (CPACK_BESYN_SHARED_DIR, packaging/debian). Each staged file or link
# goes to the package whose <package>.install or <package>.fortran-mod
# names it, or a directory above it, with a glob (* and ? within one path
# component, [...]) and ${DEB_HOST_MULTIARCH} as dh_install reads them. A
# file that not-installed names stays in the package its install rule's
# component gave it; one that no list names, or that two packages name,
# stops the build.
#
# The lists name Debian's layout (/usr, lib/<multiarch>, gfortran's module
# directory); a build configured otherwise (CPACK_BESYN_DEBIAN_LAYOUT off)
# keeps the install rules' components.
if(NOT CPACK_BESYN_DEBIAN_LAYOUT)
  return()
endif()
set(debian "${CPACK_BESYN_SHARED_DIR}")

# besyn_deb_patterns(OUT FILE): the regular expressions that FILE's lines
# give, each matching what the line names and everything below it.
function(besyn_deb_patterns out file)
  set(patterns)
  if(EXISTS "${file}")
    get_filename_component(name "${file}" NAME)
    file(STRINGS "${file}" lines)
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(line STREQUAL "" OR line MATCHES "^#")
        continue()
      endif()
      string(REPLACE "\${DEB_HOST_MULTIARCH}" "${CPACK_BESYN_MULTIARCH}" glob "${line}")
      # A destination, other variables and brace lists are dh's too, but
      # none of them is read here: such a line stops the build rather than
      # put its files elsewhere than dh does.
      if(glob MATCHES "[ \t{}$]")
        message(FATAL_ERROR "besyn: packaging/debian/${name}: '${line}' has a destination, "
          "a variable other than \${DEB_HOST_MULTIARCH} or braces, which CPack's packages "
          "do not follow; name one path or glob a line")
      endif()
      string(REGEX REPLACE "^/+|/+$" "" glob "${glob}")
      string(REGEX REPLACE "([.^|()+\\\\])" "\\\\\\1" regex "${glob}")
      string(REPLACE "[!" "[^" regex "${regex}")
      string(REPLACE "?" "[^/]" regex "${regex}")
      string(REPLACE "*" "[^/]*" regex "${regex}")
      list(APPEND patterns "^${regex}(/.*)?$")
    endforeach()
  endif()
  set(${out} "${patterns}" PARENT_SCOPE)
endfunction()

# besyn_deb_matches(OUT PATH REGEX...): OUT is ON if PATH matches a REGEX.
function(besyn_deb_matches out path)
  foreach(regex IN LISTS ARGN)
    if(path MATCHES "${regex}")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# Each component's package and its staged files, relative to its root
# (the packages' /), as dh sees them in debian/tmp.
set(staged)
set(packages)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER "${component}" upper)
  set(package "${CPACK_DEBIAN_${upper}_PACKAGE_NAME}")
  list(APPEND packages "${package}")
  set("component.${package}" "${component}")
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}/${component}"
    "${CPACK_TEMPORARY_DIRECTORY}/${component}/*")
  foreach(path IN LISTS files)
    set("from.${path}" "${component}")
  endforeach()
  list(APPEND staged ${files})
  besyn_deb_patterns(install "${debian}/${package}.install")
  besyn_deb_patterns(fortran_mod "${debian}/${package}.fortran-mod")
  set("patterns.${package}" ${install} ${fortran_mod})
endforeach()
besyn_deb_patterns(not_installed "${debian}/not-installed")
list(SORT staged)

set(unclaimed)
set(twice)
foreach(path IN LISTS staged)
  set(claims)
  foreach(package IN LISTS packages)
    besyn_deb_matches(claimed "${path}" ${patterns.${package}})
    if(claimed)
      list(APPEND claims "${package}")
    endif()
  endforeach()
  list(LENGTH claims count)
  if(count GREATER 1)
    list(JOIN claims " and " claims)
    list(APPEND twice "  ${path} (${claims})")
    continue()
  elseif(count EQUAL 0)
    besyn_deb_matches(ignored "${path}" ${not_installed})
    if(NOT ignored)
      list(APPEND unclaimed "  ${path}")
    endif()
    continue()
  endif()
  set(to "${component.${claims}}")
  if(NOT to STREQUAL "${from.${path}}")
    set(target "${CPACK_TEMPORARY_DIRECTORY}/${to}/${path}")
    get_filename_component(parent "${target}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(RENAME "${CPACK_TEMPORARY_DIRECTORY}/${from.${path}}/${path}" "${target}")
  endif()
endforeach()
if(unclaimed OR twice)
  set(text "")
  if(unclaimed)
    list(JOIN unclaimed "\n" unclaimed)
    string(APPEND text "\nstaged, and named by no <package>.install, "
      "<package>.fortran-mod or not-installed:\n${unclaimed}")
  endif()
  if(twice)
    list(JOIN twice "\n" twice)
    string(APPEND text "\nnamed by the lists of two packages:\n${twice}")
  endif()
  message(FATAL_ERROR "besyn: the Debian packages do not follow "
    "${debian}'s lists:${text}")
endif()

# The directories that moving files emptied, deepest first, as dh makes
# none that it puts nothing into.
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  file(GLOB_RECURSE dirs LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/${component}/*")
  list(SORT dirs ORDER DESCENDING)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY "${dir}" AND NOT IS_SYMLINK "${dir}")
      file(GLOB entries "${dir}/*")
      if(NOT entries)
        file(REMOVE_RECURSE "${dir}")
      endif()
    endif()
  endforeach()
endforeach()
