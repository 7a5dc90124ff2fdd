# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The Debian files of the binary packages that CPack makes (see
# besyn_debian_files at the end).

# RFC 5322 date of an ISO date YYYY-MM-DD, at noon UTC.
function(besyn_rfc_date out iso)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${iso}")
  set(y ${CMAKE_MATCH_1})
  math(EXPR m "1${CMAKE_MATCH_2} - 100")
  math(EXPR d "1${CMAKE_MATCH_3} - 100")
  # Sakamoto's day of the week, 0 for Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR i "${m} - 1")
  list(GET offsets ${i} t)
  set(yy ${y})
  if(m LESS 3)
    math(EXPR yy "${y} - 1")
  endif()
  math(EXPR dow "(${yy} + ${yy} / 4 - ${yy} / 100 + ${yy} / 400 + ${t} + ${d}) % 7")
  set(days Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET days ${dow} day)
  list(GET months ${i} month)
  set(${out} "${day}, ${d} ${month} ${y} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

# The changelog: each released section of CHANGELOG.md up to the project's
# version, newest first. "### Kind" becomes "  * Kind:", "- item" and its
# indented continuation lines become "    - item", "      ...".
function(besyn_debian_changelog out)
  file(READ ${PROJECT_SOURCE_DIR}/CHANGELOG.md text)
  # Square brackets and semicolons would confuse CMake's lists.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<lb>" text "${text}")
  string(REPLACE "]" "<rb>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(changelog "")
  set(entry "")
  set(in_release OFF)
  set(top "")
  foreach(line IN LISTS lines ITEMS "## <lb>end<rb>")
    if(line MATCHES "^## ")
      if(in_release)
        string(APPEND changelog "${entry}\n -- ${BESYN_PACKAGE_CONTACT}  ${date}\n\n")
      endif()
      set(in_release OFF)
      if(line MATCHES "^## <lb>([0-9]+\\.[0-9]+\\.[0-9]+)<rb> - ([0-9-]+)$"
         AND CMAKE_MATCH_1 VERSION_LESS_EQUAL PROJECT_VERSION)
        set(in_release ON)
        if(NOT top)
          set(top ${CMAKE_MATCH_1})
        endif()
        besyn_rfc_date(date ${CMAKE_MATCH_2})
        set(entry "${PROJECT_NAME} (${CMAKE_MATCH_1}) unstable; urgency=medium\n")
      endif()
    elseif(in_release)
      if(line MATCHES "^### (.*)$")
        string(APPEND entry "\n  * ${CMAKE_MATCH_1}:\n")
      elseif(line MATCHES "^- (.*)$")
        string(APPEND entry "    - ${CMAKE_MATCH_1}\n")
      elseif(line MATCHES "^  +(.*)$")
        string(APPEND entry "      ${CMAKE_MATCH_1}\n")
      endif()
    endif()
  endforeach()
  if(NOT top STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "besyn: CHANGELOG.md has no section "
      "'## [${PROJECT_VERSION}] - YYYY-MM-DD' for the project's version")
  endif()
  string(REPLACE "<semicolon>" ";" changelog "${changelog}")
  string(REPLACE "<lb>" "[" changelog "${changelog}")
  string(REPLACE "<rb>" "]" changelog "${changelog}")
  string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
  set(${out} "${changelog}" PARENT_SCOPE)
endfunction()

# The license paragraph of the copyright file that LICENSE gives: its
# copyright holder, and what follows that line as the license's text.
function(besyn_debian_license out)
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
  if(NOT license MATCHES "Copyright \\([cC]\\) ([^\n]+)\n\n?(.*)$")
    message(FATAL_ERROR "besyn: LICENSE has no 'Copyright (c) ...' line")
  endif()
  set(holder "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" body)
  string(REGEX REPLACE "\n\n" "\n.\n" body "${body}")
  string(REPLACE "\n" "\n " body "${body}")
  set(${out} "Files: *\nCopyright: ${holder}\nLicense: Expat\n ${body}\n" PARENT_SCOPE)
endfunction()

# besyn_debian_control(PACKAGE) describes the binary package PACKAGE as
# packaging/debian/control does, for CPack's packages of the same name: it
# sets besyn_deb_section, besyn_deb_description (synopsis, then the long
# description, "." lines as empty ones, as CPack writes them back) and
# besyn_deb_depends, control's Depends with the substitution variables
# that dh fills in replaced by what CPack's packages state instead:
# ${binary:Version} by the version; ${shlibs:Depends} by libc6, which has
# the libm and libc that libbesyn.so needs (with dpkg-shlibdeps, CPack
# would write maintainer scripts that call ldconfig); ${misc:Depends} and
# ${fortran:Depends} by nothing (cpack-project-config.cmake adds the
# module's format when it packages it). Any other variable stops
# configuring.
function(besyn_debian_control package)
  set(control ${PROJECT_SOURCE_DIR}/packaging/debian/control)
  file(READ ${control} text)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(paragraph)
  set(field)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#")
      continue()
    elseif(line STREQUAL "")
      set(paragraph "")
      set(field)
    elseif(line MATCHES "^([A-Za-z0-9-]+): *(.*)$")
      set(field ${CMAKE_MATCH_1})
      if(field STREQUAL "Source")
        set(paragraph source)
      elseif(field STREQUAL "Package")
        set(paragraph "${CMAKE_MATCH_2}")
      endif()
      set("${paragraph}.${field}" "${CMAKE_MATCH_2}")
    elseif(field AND line MATCHES "^ (.*)$")
      set(more "${CMAKE_MATCH_1}")
      if(more STREQUAL ".")
        set(more "")
      endif()
      string(APPEND "${paragraph}.${field}" "\n${more}")
    endif()
  endforeach()
  if(NOT DEFINED "${package}.Package")
    message(FATAL_ERROR "besyn: packaging/debian/control builds no package ${package}")
  endif()
  if(DEFINED "${package}.Section")
    set(besyn_deb_section "${${package}.Section}" PARENT_SCOPE)
  else()
    set(besyn_deb_section "${source.Section}" PARENT_SCOPE)
  endif()
  set(besyn_deb_description "${${package}.Description}" PARENT_SCOPE)
  string(REPLACE "\n" " " depends "${${package}.Depends}")
  string(REPLACE "\${binary:Version}" "${PROJECT_VERSION}" depends "${depends}")
  string(REPLACE "\${shlibs:Depends}" "libc6" depends "${depends}")
  string(REGEX REPLACE "[$][{](misc|fortran):Depends[}]" "" depends "${depends}")
  if(depends MATCHES "[$][{][^}]*[}]")
    message(FATAL_ERROR "besyn: packaging/debian/control gives ${package} the "
      "substitution variable ${CMAKE_MATCH_0}, which CPack's package has no value for")
  endif()
  string(REGEX REPLACE " *, *(, *)*" ", " depends "${depends}")
  string(REGEX REPLACE "^[, ]+|[, ]+$" "" depends "${depends}")
  set(besyn_deb_depends "${depends}" PARENT_SCOPE)
endfunction()

# besyn_debian_files(DIR) writes into DIR what the binary packages that
# CPack makes need beyond the files they share with the source package in
# packaging/debian (the symbols file, the copyright file and the lintian
# overrides, used as they are): the control files triggers and shlibs, and
# the changelog, made from CHANGELOG.md. DIR is in the build tree, and is
# not its debian/: a build configured in the source tree would otherwise
# write over the maintainer's files there.
function(besyn_debian_files dir)
  set(runtime libbesyn${PROJECT_VERSION_MAJOR})
  set(soname libbesyn.so.${PROJECT_VERSION_MAJOR})
  set(debian ${PROJECT_SOURCE_DIR}/packaging/debian)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${debian}/${runtime}.symbols ${debian}/copyright ${debian}/control)

  # The symbols file names the SONAME and the runtime package; the minimum
  # version that shlibs gives is the newest any symbol has.
  if(NOT EXISTS ${debian}/${runtime}.symbols)
    message(FATAL_ERROR "besyn: packaging/debian has no ${runtime}.symbols "
      "for the SONAME ${soname}")
  endif()
  file(STRINGS ${debian}/${runtime}.symbols symbols)
  list(GET symbols 0 head)
  if(NOT head STREQUAL "${soname} ${runtime} #MINVER#")
    message(FATAL_ERROR "besyn: packaging/debian/${runtime}.symbols starts "
      "'${head}', not '${soname} ${runtime} #MINVER#'")
  endif()
  # dpkg-gensymbols takes a dependent's minimum version from the build
  # dependency on the package Build-Depends-Package names; a name that
  # debian/control does not build is never found, silently.
  file(STRINGS ${debian}/control packages REGEX "^Package: ")
  list(TRANSFORM packages REPLACE "^Package: *" "")
  set(named)
  foreach(line IN LISTS symbols)
    if(line MATCHES "^\\* Build-Depends-Package: *(.*)$")
      list(APPEND named "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(LENGTH named count)
  if(NOT count EQUAL 1 OR NOT named IN_LIST packages)
    message(FATAL_ERROR "besyn: packaging/debian/${runtime}.symbols names "
      "Build-Depends-Package '${named}', not one of the packages debian/control builds "
      "(${packages})")
  endif()
  set(minimum 0)
  foreach(line IN LISTS symbols)
    if(line MATCHES "^ [^ ]+@Base ([0-9.]+)$" AND CMAKE_MATCH_1 VERSION_GREATER minimum)
      set(minimum ${CMAKE_MATCH_1})
    endif()
  endforeach()
  configure_file(${debian}/${runtime}.symbols ${dir}/symbols COPYONLY)
  # Packages built against the library depend on a version that has every
  # symbol they use.
  file(WRITE ${dir}/shlibs "libbesyn ${PROJECT_VERSION_MAJOR} ${runtime} (>= ${minimum})\n")
  # ldconfig runs once per dpkg run, through dpkg's trigger, when the
  # library arrives or leaves.
  file(WRITE ${dir}/triggers "activate-noawait ldconfig\n")

  # The copyright file states LICENSE's terms.
  besyn_debian_license(license)
  file(READ ${debian}/copyright copyright)
  string(FIND "${copyright}" "${license}" at)
  if(at LESS 0)
    message(FATAL_ERROR "besyn: packaging/debian/copyright does not hold "
      "LICENSE's holder and text as its paragraph:\n${license}")
  endif()

  besyn_debian_changelog(changelog)
  file(WRITE ${dir}/changelog "${changelog}")
endfunction()

# besyn_release_epoch(OUT): the release time of the project's version, in
# seconds since 1970, from its section "## [VERSION] - YYYY-MM-DD" of
# CHANGELOG.md, at noon UTC as the Debian changelog dates it. The binary
# and source packages are dated so (SOURCE_DATE_EPOCH) unless the builder
# sets SOURCE_DATE_EPOCH.
function(besyn_release_epoch out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md heading
    REGEX "^## \\[${PROJECT_VERSION}\\] - [0-9]+-[0-9]+-[0-9]+$")
  if(NOT heading MATCHES "([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "besyn: CHANGELOG.md has no section "
      "'## [${PROJECT_VERSION}] - YYYY-MM-DD' for the project's version")
  endif()
  set(y ${CMAKE_MATCH_1})
  math(EXPR m "1${CMAKE_MATCH_2} - 100")
  math(EXPR d "1${CMAKE_MATCH_3} - 100")
  # Days since 1970-01-01 of the proleptic Gregorian date, counting years
  # from March so that the leap day ends a year.
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} - 1")
    math(EXPR m "${m} + 9")
  else()
    math(EXPR m "${m} - 3")
  endif()
  math(EXPR days "365 * ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + (153 * ${m} + 2) / 5 + ${d} - 1 - 719468")
  math(EXPR epoch "${days} * 86400 + 43200")
  set(${out} ${epoch} PARENT_SCOPE)
endfunction()
