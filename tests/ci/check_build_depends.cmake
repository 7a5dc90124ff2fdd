# SPDX-FileCopyrightText: 2026 The besyn developers
#
# SPDX-License-Identifier: MIT

# The source package's Build-Depends against the release rows: on each
# architecture of each release, a tool of not_run_groups (a group is
# named by its Debian package) that the package does not build-depend on
# there (debian/control's architecture restrictions, as dpkg reduces them,
# after packaging/debian-backport.sh's edits for the release)
# leaves its tests not run, so the release's list on that architecture
# must name them all. A restriction without its tests in the list would
# fail only the package build of that architecture, which CI does not run
# for each. Needs perl's Dpkg modules (check_build_depends.sh runs it).
#
# cmake -DCONTROL=packaging/debian/control -DWORK=DIR -P tests/ci/check_build_depends.cmake
cmake_minimum_required(VERSION 3.25)
set(top ${CMAKE_CURRENT_LIST_DIR}/../..)
include(${top}/cmake/targets.cmake)

get_property(json GLOBAL PROPERTY besyn_targets_json)
string(JSON groups GET "${json}" not_run_groups)
string(JSON count LENGTH "${groups}")
math(EXPR last "${count} - 1")
set(tools)
foreach(i RANGE ${last})
  string(JSON tool MEMBER "${groups}" ${i})
  list(APPEND tools ${tool})
endforeach()

besyn_rows(releases releases codename)
# depends_on(<out> <control> <arch>...): "ARCH PACKAGE" for each build
# dependency on each architecture.
function(depends_on out control)
  execute_process(COMMAND perl -MDpkg::Control::Info -MDpkg::Deps -e [=[
my $c = Dpkg::Control::Info->new(shift);
my $bd = $c->get_source->{"Build-Depends"};
for my $arch (@ARGV) {
  my $d = deps_parse($bd, host_arch => $arch, reduce_arch => 1, build_dep => 1,
                     reduce_profiles => 1, build_profiles => []) or die "unparsable Build-Depends\n";
  print "$arch $_->{package}\n" for grep { $_->isa("Dpkg::Deps::Simple") } $d->get_deps;
}]=] ${control} ${ARGN}
    OUTPUT_VARIABLE depends ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "perl's Dpkg modules cannot read ${control}: ${error}")
  endif()
  string(REPLACE "\n" ";" depends "${depends}")
  set(${out} "${depends}" PARENT_SCOPE)
endfunction()
get_filename_component(debian ${CONTROL} DIRECTORY)

set(bad)
set(checked 0)
foreach(release IN LISTS releases)
  besyn_release_field(arches ${release} architectures)
  # The control file as that release builds it: packaging/debian-backport.sh
  # edits a copy where its row says backport.
  set(control ${CONTROL})
  besyn_release_field(backport ${release} backport)
  if(backport)
    set(copy ${WORK}/${release})
    file(REMOVE_RECURSE ${copy})
    file(COPY ${debian}/ DESTINATION ${copy})
    execute_process(COMMAND sh ${debian}/../debian-backport.sh ${release} ${copy}
      COMMAND_ERROR_IS_FATAL ANY)
    set(control ${copy}/control)
  endif()
  depends_on(depends ${control} ${arches})
  foreach(arch IN LISTS arches)
    besyn_release_arch_field(not_run ${release} ${arch} not_run)
    foreach(tool IN LISTS tools)
      if("${arch} ${tool}" IN_LIST depends)
        continue()
      endif()
      math(EXPR checked "${checked} + 1")
      besyn_json_value(tests "${groups}" ${tool})
      foreach(test IN LISTS tests)
        if(NOT test IN_LIST not_run)
          list(APPEND bad "${release} ${arch}: ${test} (no build dependency on ${tool} there)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " bad)
  message(FATAL_ERROR "tests the source package cannot run, for want of a build dependency, "
    "that cmake/targets.json does not list as not run:\n  ${bad}")
endif()
message(STATUS "${CONTROL}: every tool it does not build-depend on somewhere (${checked} "
  "release, architecture and tool) has its tests in that architecture's not-run list")
