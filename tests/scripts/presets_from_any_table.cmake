# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The platforms' presets are the same on every machine, and JSON. They
# are made from tables with a CPU added (x32), on an amd64 and on an
# arm64 machine (DEB_BUILD_ARCH, as dpkg-architecture takes it). They must
# be the same bytes, parse, and give each platform a preset of every
# kind: this machine's own CPU's under linux, and under
# linux-<architecture> too. The reader (read.sh and read.awk) is copied beside the tables, as it reads
# the tables of its own folder.
#   cmake -DMAKER=<make-platforms.cmake> -DREADER=<read.sh> -DWORK=<folder> -P presets_from_any_table.cmake
cmake_minimum_required(VERSION 3.25)
set(tables "${WORK}/platforms")
file(REMOVE_RECURSE "${WORK}")
get_filename_component(reader_folder "${READER}" DIRECTORY)
file(COPY "${reader_folder}/" DESTINATION "${tables}")
file(APPEND "${tables}/cpus.txt" "x32 x32 - qemu-x86_64 elf32-x86-64 -\n")
file(APPEND "${tables}/releases.txt" "linux-x32 12 glibc qemu64 -\n")
get_filename_component(reader_name "${READER}" NAME)

foreach(machine IN ITEMS amd64 arm64)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_ARCH=${machine}
                          "${CMAKE_COMMAND}" "-DREADER=${tables}/${reader_name}"
                          "-DOUTPUT=${WORK}/platforms-on-${machine}.json" -P "${MAKER}"
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "make-platforms.cmake failed on the tables of ${tables}, on ${machine}: ${errors}")
  endif()
endforeach()
file(READ "${WORK}/platforms-on-amd64.json" json)
file(READ "${WORK}/platforms-on-arm64.json" on_arm64)
if(NOT json STREQUAL on_arm64)
  message(FATAL_ERROR "the presets made on amd64 and on arm64 differ: "
                      "${WORK}/platforms-on-amd64.json, ${WORK}/platforms-on-arm64.json")
endif()

# expect(<what it should be> <JSON path>...): the value at the path.
function(expect expected)
  string(JSON got ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error OR NOT got STREQUAL expected)
    message(FATAL_ERROR "the presets: ${ARGN} is '${got}' ${error}, not '${expected}'")
  endif()
endfunction()
string(JSON count LENGTH "${json}" workflowPresets)
math(EXPR last "${count} - 1")
# The configure preset of x32, the CPU added.
foreach(index RANGE ${last})
  string(JSON name GET "${json}" configurePresets ${index} name)
  if(name STREQUAL "package-linux-x32")
    set(added ${index})
  endif()
endforeach()
expect("package-linux" configurePresets 0 name)
expect("package-linux-amd64" configurePresets 1 name)
expect("package-linux-arm64" configurePresets 2 name)
expect("linux-amd64" configurePresets 1 cacheVariables SENTENCE_REPORT_PLATFORM)
expect("\${sourceDir}/cmake/toolchains/linux.cmake" configurePresets 1 toolchainFile)
expect("Packages for Linux on x32, where it is not this machine's own CPU: cross-built, its suite \
under qemu-x86_64, a .tar.gz and a .deb" configurePresets ${added} displayName)
expect("package-linux-x32" workflowPresets ${added} steps 3 name)
foreach(kind IN ITEMS configure build test package)
  string(JSON length LENGTH "${json}" ${kind}Presets)
  if(NOT length EQUAL count)
    message(FATAL_ERROR "the presets have ${length} ${kind} presets, and ${count} workflows")
  endif()
endforeach()
