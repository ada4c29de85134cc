# The platforms' presets are JSON whatever the table's cells hold: a
# table with a qemu model that has a comma in it (sparc64's VIS 1 only)
# and a row whose names hold a quote and a backslash is made into
# presets, which must parse, and give back each cell as it was.
#   cmake -DMAKER=<make-platforms.cmake> -DWORK=<folder> -P presets_from_any_table.cmake
cmake_minimum_required(VERSION 3.25)
set(table "${WORK}/platforms.txt")
set(presets "${WORK}/platforms.json")
file(REMOVE "${presets}")
file(WRITE "${table}" "# platform debian triplet processor machine format compiler emulator \
emulator-package model baseline releases libc
linux-sparc64  sparc64  sparc64-linux-gnu  sparc64  sparc64  elf64-sparc  g++-sparc64-linux-gnu \
qemu-sparc64  qemu-user  TI-UltraSparc-I,-vis2  -mcpu=v9  12,13  glibc,glibc
odd\"na\\me  amd64  x86_64-linux-gnu  x86_64  x86_64  elf64-x86-64  g++  -  -  -  -  12  musl
")
execute_process(COMMAND "${CMAKE_COMMAND}" -DTABLE=${table} -DOUTPUT=${presets} -P "${MAKER}"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make-platforms.cmake failed on the table ${table}: ${errors}")
endif()
file(READ "${presets}" json)

# expect(<what it should be> <JSON path>...): the value at the path.
function(expect expected)
  string(JSON got ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error OR NOT got STREQUAL expected)
    message(FATAL_ERROR "${presets}: ${ARGN} is '${got}' ${error}, not '${expected}'")
  endif()
endfunction()
expect("package-linux-sparc64" configurePresets 0 name)
expect("linux-sparc64" configurePresets 0 cacheVariables SENTENCE_REPORT_PLATFORM)
expect("Packages for Linux on sparc64: cross-built, its suite under qemu-sparc64 -cpu \
TI-UltraSparc-I,-vis2, a .tar.gz and a .deb" configurePresets 0 displayName)
expect("package-odd\"na\\me" configurePresets 1 name)
expect("odd\"na\\me" configurePresets 1 cacheVariables SENTENCE_REPORT_PLATFORM)
expect("package-odd\"na\\me" workflowPresets 1 steps 3 name)
expect("package" workflowPresets 1 steps 3 type)
