# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# CMake's way to the platform tables of cmake/platforms/, which their one
# reader, cmake/platforms/read.sh, reads and checks; it says what each
# fact is. Included by the toolchain files (cmake/toolchains/), by the
# build and by cmake/presets/make-platforms.cmake.
#
#   sentence_report_platforms(<variable>)
#     the names of this machine's platforms, in the tables' order
#   sentence_report_preset_platforms(<variable>)
#     the names of the platforms that have a preset, the same on every machine
#   sentence_report_preset(<platform>)
#     sets SENTENCE_REPORT_PRESET_<FACT> to each fact that its preset gives,
#     the same on every machine: KIND, ARCHITECTURE, FILE_CPU, EMULATOR and
#     WINE_PREFIX
#   sentence_report_platform(<platform>)
#     sets SENTENCE_REPORT_PLATFORM_<FACT> to each of the platform's facts
#     on this machine's Debian release, the fact's name in capitals with -
#     as _ (SENTENCE_REPORT_PLATFORM_TRIPLET, ..._EMULATOR_PACKAGE,
#     ..._C_LIBRARY), a list for a list fact, and empty where it has none;
#     and SENTENCE_REPORT_PLATFORM_RELEASE to the release read
#   sentence_report_built_platform(<platform>)
#     the same, where this machine's release builds the platform
#     (releases.txt); it stops, saying so, where it does not
#   sentence_report_debian_release(<variable>)
#     this machine's Debian release (12, 13), or empty where /etc/os-release
#     names none

set(_sentence_report_platform_reader "${CMAKE_CURRENT_LIST_DIR}/platforms/read.sh")

# What the reader prints, a line a list item; its own message where it fails.
function(_sentence_report_read variable)
  execute_process(COMMAND bash "${_sentence_report_platform_reader}" ${ARGN}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE failed)
  if(failed)
    string(STRIP "${errors}" errors)
    message(FATAL_ERROR "${errors}")
  endif()
  string(REGEX REPLACE "\n$" "" output "${output}")
  string(REPLACE ";" "\\;" output "${output}")
  string(REPLACE "\n" ";" output "${output}")
  set(${variable} "${output}" PARENT_SCOPE)
endfunction()

function(sentence_report_platforms variable)
  _sentence_report_read(names names)
  set(${variable} "${names}" PARENT_SCOPE)
endfunction()

function(sentence_report_preset_platforms variable)
  _sentence_report_read(names presets)
  set(${variable} "${names}" PARENT_SCOPE)
endfunction()

function(sentence_report_preset platform)
  _sentence_report_read(facts preset "${platform}")
  foreach(line IN LISTS facts)
    string(REGEX MATCH "^([a-z-]+)=(.*)$" matched "${line}")
    string(TOUPPER "SENTENCE_REPORT_PRESET_${CMAKE_MATCH_1}" name)
    string(REPLACE "-" "_" name "${name}")
    set(${name} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  endforeach()
endfunction()

function(sentence_report_debian_release variable)
  _sentence_report_read(release release)
  set(${variable} "${release}" PARENT_SCOPE)
endfunction()

function(sentence_report_platform platform)
  sentence_report_debian_release(release)
  _sentence_report_read(facts facts "${platform}" "${release}")
  set(SENTENCE_REPORT_PLATFORM_RELEASE "${release}" PARENT_SCOPE)
  foreach(line IN LISTS facts)
    string(REGEX MATCH "^([a-z-]+)(\\[\\])?=(.*)$" matched "${line}")
    if(NOT matched)
      message(FATAL_ERROR "cmake/platforms/read.sh gave '${line}', which is no fact")
    endif()
    string(TOUPPER "SENTENCE_REPORT_PLATFORM_${CMAKE_MATCH_1}" name)
    string(REPLACE "-" "_" name "${name}")
    if(NOT CMAKE_MATCH_2)
      set(${name} "${CMAKE_MATCH_3}" PARENT_SCOPE)
    elseif(CMAKE_MATCH_3 STREQUAL "")
      set(${name} "")
    else()
      list(APPEND ${name} "${CMAKE_MATCH_3}")
    endif()
    if(CMAKE_MATCH_2)
      set(${name} "${${name}}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

function(sentence_report_built_platform platform)
  sentence_report_platform("${platform}")
  if(NOT SENTENCE_REPORT_PLATFORM_C_LIBRARY)
    list(JOIN SENTENCE_REPORT_PLATFORM_RELEASES " and " releases)
    if(NOT releases)
      set(releases "no release")
    endif()
    message(FATAL_ERROR "cmake/platforms/releases.txt builds ${platform} on Debian ${releases}, "
                        "and this machine's Debian release is '${SENTENCE_REPORT_PLATFORM_RELEASE}': "
                        "CONTRIBUTING.md (Adding a platform) says how to add its row")
  endif()
  get_cmake_property(names VARIABLES)
  list(FILTER names INCLUDE REGEX "^SENTENCE_REPORT_PLATFORM_")
  foreach(name IN LISTS names)
    set(${name} "${${name}}" PARENT_SCOPE)
  endforeach()
endfunction()
