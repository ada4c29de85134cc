# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Writes cmake/presets/platforms.json, the presets of every platform of
# the tables of cmake/platforms/, from the tables. They are the same
# whatever this machine's CPU and release. For each platform,
# package-<platform> is a configure, build, test, package and workflow
# preset. It configures the release program for it, builds it, runs its
# whole suite (under the platform's emulator) and makes its packages.
# Run it after changing a table. .ci/check-presets runs it again and
# fails where the file differs. Every fact reaches the file as a JSON string, escaped, and the
# whole is parsed before it is written: what it writes is JSON, whatever
# the tables hold.
#   cmake -P cmake/presets/make-platforms.cmake [-DOUTPUT=<file>] [-DREADER=<read.sh>]
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../platforms.cmake")
# A copy of the reader beside other tables, as the tests give it.
if(READER)
  set(_sentence_report_platform_reader "${READER}")
endif()
if(NOT OUTPUT)
  set(OUTPUT "${CMAKE_CURRENT_LIST_DIR}/platforms.json")
endif()

# json(<variable> <text>): the text as a JSON string, quotes included; a
# list's ; is CMake's, and shown as the table's comma.
function(json variable text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE ";" "," text "${text}")
  set(${variable} "\"${text}\"" PARENT_SCOPE)
endfunction()

# Each kind of preset's entries, joined at the end.
foreach(kind IN ITEMS configure build test package workflow)
  set(${kind} "")
endforeach()
sentence_report_preset_platforms(platforms)
foreach(platform IN LISTS platforms)
  sentence_report_preset("${platform}")
  json(name "package-${platform}")
  json(platform_name "${platform}")
  if(SENTENCE_REPORT_PRESET_KIND STREQUAL "windows")
    set(toolchain windows)
    set(what "Package for Windows on ${SENTENCE_REPORT_PRESET_FILE_CPU}: cross-built, its suite under wine (${SENTENCE_REPORT_PRESET_WINE_PREFIX}), a .zip")
  elseif(SENTENCE_REPORT_PRESET_EMULATOR)
    set(toolchain linux)
    set(what "Packages for Linux on ${SENTENCE_REPORT_PRESET_ARCHITECTURE}, where it is not this machine's own CPU: cross-built, its suite under ${SENTENCE_REPORT_PRESET_EMULATOR}, a .tar.gz and a .deb")
  else()
    set(toolchain "")
    set(what "Packages for Linux on this machine's own CPU: the release program, its suite, a .tar.gz and a .deb")
  endif()
  json(what "${what}")
  if(toolchain)
    set(toolchain_line "\n      \"toolchainFile\": \"\${sourceDir}/cmake/toolchains/${toolchain}.cmake\",")
  else()
    set(toolchain_line "")
  endif()
  list(APPEND configure "    {
      \"name\": ${name},
      \"inherits\": \"package\",
      \"displayName\": ${what},${toolchain_line}
      \"cacheVariables\": {
        \"SENTENCE_REPORT_PLATFORM\": ${platform_name}
      }
    }")
  list(APPEND build "    {
      \"name\": ${name},
      \"configurePreset\": ${name}
    }")
  set(test_base test-base)
  if(SENTENCE_REPORT_PRESET_WINE_PREFIX STREQUAL "win64")
    set(test_base test-win64)
  endif()
  list(APPEND test "    {
      \"name\": ${name},
      \"inherits\": \"${test_base}\",
      \"configurePreset\": ${name}
    }")
  list(APPEND package "    {
      \"name\": ${name},
      \"inherits\": \"package-base\",
      \"configurePreset\": ${name}
    }")
  set(steps "")
  foreach(step IN ITEMS configure build test package)
    list(APPEND steps "        {
          \"type\": \"${step}\",
          \"name\": ${name}
        }")
  endforeach()
  list(JOIN steps ",\n" steps)
  list(APPEND workflow "    {
      \"name\": ${name},
      \"steps\": [
${steps}
      ]
    }")
endforeach()
foreach(kind IN ITEMS configure build test package workflow)
  list(JOIN ${kind} ",\n" ${kind})
endforeach()

set(presets "{
  \"version\": 6,
  \"vendor\": {
    \"sentence-report\": {
      \"made-by\": \"cmake -P cmake/presets/make-platforms.cmake, from cmake/platforms/: change the tables, not this file\"
    }
  },
  \"include\": [
    \"bases.json\"
  ],
  \"configurePresets\": [
${configure}
  ],
  \"buildPresets\": [
${build}
  ],
  \"testPresets\": [
${test}
  ],
  \"packagePresets\": [
${package}
  ],
  \"workflowPresets\": [
${workflow}
  ]
}
")
# A file CMake cannot read stops every preset, so none is written that
# is not JSON, or not one preset of each kind a platform.
list(LENGTH platforms count)
foreach(kind IN ITEMS configure build test package workflow)
  string(JSON length ERROR_VARIABLE error LENGTH "${presets}" "${kind}Presets")
  if(error OR NOT length EQUAL count)
    message(FATAL_ERROR "make-platforms.cmake made presets that are not JSON, or not one "
                        "${kind} preset a platform (${error}); ${OUTPUT} is left as it was")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${presets}")
