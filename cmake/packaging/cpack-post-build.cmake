# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Run by CPack (CPACK_POST_BUILD_SCRIPTS) once the packages are written, for
# the binary and the source packages: takes out of them what depends on the
# machine that made them rather than on the files packaged.

# The tarballs: CPack adds the staged files in the order the filesystem
# lists them, which is any order (disorderfs, as reprotest uses, shuffles
# it). Each is written again by GNU tar with its members sorted by name,
# owned by root, dated by SOURCE_DATE_EPOCH (which cpack-project-config.cmake
# has set), and compressed by gzip without a name or time.
if(CPACK_GENERATOR STREQUAL "TGZ")
  find_program(BESYN_TAR NAMES gtar tar)
  if(BESYN_TAR)
    execute_process(COMMAND "${BESYN_TAR}" --version OUTPUT_VARIABLE version ERROR_QUIET)
  endif()
  if(NOT version MATCHES "GNU tar" OR NOT CPACK_BESYN_GZIP)
    message(WARNING "besyn: GNU tar or gzip not found; the tarballs keep "
      "CPack's order of members, which is the filesystem's")
    return()
  endif()
  foreach(tarball IN LISTS CPACK_PACKAGE_FILES)
    if(NOT tarball MATCHES "\\.tar\\.gz$")
      continue()
    endif()
    set(tree "${tarball}.members")
    file(REMOVE_RECURSE "${tree}")
    file(MAKE_DIRECTORY "${tree}")
    execute_process(COMMAND "${BESYN_TAR}" -xpzf "${tarball}" -C "${tree}"
      COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB top RELATIVE "${tree}" "${tree}/*")
    execute_process(
      COMMAND "${BESYN_TAR}" --create --format=gnu --sort=name
        --owner=root:0 --group=root:0 --numeric-owner
        "--mtime=@$ENV{SOURCE_DATE_EPOCH}" --mode=u=rwX,go=rX
        -C "${tree}" ${top}
      COMMAND "${CPACK_BESYN_GZIP}" -9 -n
      OUTPUT_FILE "${tarball}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
  endforeach()
  return()
endif()
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# The Debian packages: CPack's .deb is an ar archive whose three members
# (debian-binary and the control and data tarballs) it writes as files
# first, and each member's header takes that file's mode, so the builder's
# umask: 0600 under 077. Each mode is made 0644 here, as dpkg-deb writes it.
# The headers are fixed-width text: 60 bytes each after the 8 of
# "!<arch>\n", the mode at 40, the size at 48.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(mode "${deb}.mode")
  file(WRITE "${mode}" "100644  ")
  file(SIZE "${deb}" total)
  file(READ "${deb}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "besyn: ${deb} is no ar archive")
  endif()
  set(offset 8)
  while(offset LESS total)
    file(READ "${deb}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 size)
    string(STRIP "${size}" size)
    if(NOT header MATCHES "`\n$" OR NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "besyn: ${deb}: no ar member header at ${offset}")
    endif()
    math(EXPR at "${offset} + 40")
    execute_process(COMMAND dd "if=${mode}" "of=${deb}" bs=1 count=8 seek=${at}
      conv=notrunc status=none COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
  file(REMOVE "${mode}")
endforeach()
