# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# Included by cpack-pre-build.cmake for the Debian packages, with
# CPack's variables: puts each package's copyright file, changelog and
# lintian overrides into the staging area, and what its <package>.examples
# names (globs of the source tree) into its examples, where
# dh_installexamples puts them.
if(NOT CPACK_BESYN_GZIP)
  message(FATAL_ERROR "besyn: the Debian packages need gzip for their changelogs")
endif()
set(files "${CPACK_BESYN_DEBIAN_DIR}")
set(shared "${CPACK_BESYN_SHARED_DIR}")
set(mode FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER "${component}" upper)
  set(package "${CPACK_DEBIAN_${upper}_PACKAGE_NAME}")
  set(root "${CPACK_TEMPORARY_DIRECTORY}/${component}/usr/share")
  file(COPY "${shared}/copyright" DESTINATION "${root}/doc/${package}" ${mode})
  execute_process(COMMAND "${CPACK_BESYN_GZIP}" -9 -n -c "${files}/changelog"
    OUTPUT_FILE "${root}/doc/${package}/changelog.gz" COMMAND_ERROR_IS_FATAL ANY)
  # The source package's overrides, under the name lintian reads.
  if(EXISTS "${shared}/${package}.lintian-overrides")
    file(MAKE_DIRECTORY "${root}/lintian/overrides")
    configure_file("${shared}/${package}.lintian-overrides"
      "${root}/lintian/overrides/${package}" COPYONLY)
    file(CHMOD "${root}/lintian/overrides/${package}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  if(EXISTS "${shared}/${package}.examples")
    file(STRINGS "${shared}/${package}.examples" lines REGEX "^[ \t]*[^# \t]")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      file(GLOB examples "${CPACK_BESYN_SOURCE_DIR}/${line}")
      if(NOT examples)
        message(FATAL_ERROR "besyn: packaging/debian/${package}.examples: '${line}' "
          "names nothing in the source tree")
      endif()
      file(COPY ${examples} DESTINATION "${root}/doc/${package}/examples" ${mode})
    endforeach()
  endif()
endforeach()
