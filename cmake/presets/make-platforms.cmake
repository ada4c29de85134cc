# Writes cmake/presets/platforms.json, the presets of every platform of
# cmake/platforms.txt, from the table: for each, package-<platform> as a
# configure, build, test, package and workflow preset, which configures
# the release program for it, builds it, runs its whole suite (under the
# platform's emulator) and makes its packages. Run it after changing the
# table; .ci/lint runs it again and fails where the file differs.
#   cmake -P cmake/presets/make-platforms.cmake [-DOUTPUT=<file>]
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../platforms.cmake")
if(NOT OUTPUT)
  set(OUTPUT "${CMAKE_CURRENT_LIST_DIR}/platforms.json")
endif()

# Each kind of preset's entries, joined at the end.
foreach(kind IN ITEMS configure build test package workflow)
  set(${kind} "")
endforeach()
sentence_report_platforms(platforms)
foreach(platform IN LISTS platforms)
  sentence_report_platform("${platform}")
  set(name "package-${platform}")
  set(on "${SENTENCE_REPORT_PLATFORM_DEBIAN}")
  if(platform MATCHES "^windows-")
    set(toolchain windows)
    set(generators "\"ZIP\"")
    set(what "Package for Windows on ${SENTENCE_REPORT_PLATFORM_MACHINE}: cross-built, its suite under wine (${SENTENCE_REPORT_PLATFORM_MODEL}), a .zip")
  elseif(SENTENCE_REPORT_PLATFORM_EMULATOR)
    set(toolchain linux)
    set(generators "\"TGZ\",\n        \"DEB\"")
    set(what "Packages for Linux on ${on}: cross-built, its suite under ${SENTENCE_REPORT_PLATFORM_EMULATOR} -cpu ${SENTENCE_REPORT_PLATFORM_MODEL}, a .tar.gz and a .deb")
  else()
    set(toolchain "")
    set(generators "\"TGZ\",\n        \"DEB\"")
    set(what "Packages for Linux on this machine (${on}): the release program, its suite, a .tar.gz and a .deb")
  endif()
  if(toolchain)
    set(toolchain_line "\n      \"toolchainFile\": \"\${sourceDir}/cmake/toolchains/${toolchain}.cmake\",")
  else()
    set(toolchain_line "")
  endif()
  list(APPEND configure "    {
      \"name\": \"${name}\",
      \"inherits\": \"package\",
      \"displayName\": \"${what}\",${toolchain_line}
      \"cacheVariables\": {
        \"SENTENCE_REPORT_PLATFORM\": \"${platform}\"
      }
    }")
  list(APPEND build "    {
      \"name\": \"${name}\",
      \"configurePreset\": \"${name}\"
    }")
  list(APPEND test "    {
      \"name\": \"${name}\",
      \"inherits\": \"test-base\",
      \"configurePreset\": \"${name}\"
    }")
  list(APPEND package "    {
      \"name\": \"${name}\",
      \"inherits\": \"package-base\",
      \"configurePreset\": \"${name}\",
      \"generators\": [
        ${generators}
      ]
    }")
  set(steps "")
  foreach(step IN ITEMS configure build test package)
    list(APPEND steps "        {
          \"type\": \"${step}\",
          \"name\": \"${name}\"
        }")
  endforeach()
  list(JOIN steps ",\n" steps)
  list(APPEND workflow "    {
      \"name\": \"${name}\",
      \"steps\": [
${steps}
      ]
    }")
endforeach()
foreach(kind IN ITEMS configure build test package workflow)
  list(JOIN ${kind} ",\n" ${kind})
endforeach()

file(WRITE "${OUTPUT}" "{
  \"version\": 6,
  \"vendor\": {
    \"sentence-report\": {
      \"made-by\": \"cmake -P cmake/presets/make-platforms.cmake, from cmake/platforms.txt: change the table, not this file\"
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
