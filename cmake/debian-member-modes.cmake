# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Run by CPack (CPACK_POST_BUILD_SCRIPTS) once the packages are written.
# CPack's .deb is an ar archive whose three members (debian-binary and the
# control and data tarballs) it writes as files first, and each member's
# header takes that file's mode, so the builder's umask: 0600 under 077.
# Each mode is made 0644 here, as dpkg-deb writes it, so that the package's
# bytes do not depend on the umask. The headers are fixed-width text: 60
# bytes each after the 8 of "!<arch>\n", the mode at 40, the size at 48.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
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
