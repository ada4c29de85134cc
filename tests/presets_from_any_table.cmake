# The platforms' presets are JSON whatever the tables' cells hold: tables
# with a qemu CPU that has a comma in it (sparc64's VIS 1 only) and a CPU
# whose name holds a quote and a backslash are made into presets, which
# must parse, and give back each fact as it was. The reader (read.sh and
# read.awk) is copied beside them, as it reads the tables of its own
# folder.
#   cmake -DMAKER=<make-platforms.cmake> -DREADER=<read.sh> -DWORK=<folder> -P presets_from_any_table.cmake
cmake_minimum_required(VERSION 3.25)
set(tables "${WORK}/platforms")
set(presets "${WORK}/platforms.json")
file(REMOVE_RECURSE "${tables}")
file(REMOVE "${presets}")
get_filename_component(reader_folder "${READER}" DIRECTORY)
file(COPY "${READER}" "${reader_folder}/read.awk" DESTINATION "${tables}")
file(WRITE "${tables}/cpus.txt" "architecture triplet system-processor file-cpu format
amd64 x86_64-linux-gnu x86_64 x86_64 elf64-x86-64
sparc64 sparc64-linux-gnu sparc64 sparc64 elf64-sparc
odd\"na\\me x86_64-linux-gnu x86_64 x86_64 elf64-x86-64
")
file(WRITE "${tables}/emulators.txt" "architecture qemu-user cpu
amd64 - -
sparc64 qemu-sparc64 TI-UltraSparc-I,-vis2
odd\"na\\me qemu-x86_64 qemu64
")
file(WRITE "${tables}/baselines.txt" "architecture recorded
amd64 -march=x86-64
sparc64 -mcpu=v9
odd\"na\\me -
")
file(WRITE "${tables}/windows.txt" "cpu triplet system-processor format wine prefix\n")
file(WRITE "${tables}/releases.txt" "platform release c-library
linux 12 musl
linux-sparc64 12 glibc
")
file(WRITE "${tables}/reprotested.txt" "platform\n")
get_filename_component(reader_name "${READER}" NAME)
execute_process(COMMAND "${CMAKE_COMMAND}" "-DREADER=${tables}/${reader_name}"
                        "-DOUTPUT=${presets}" -P "${MAKER}"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make-platforms.cmake failed on the tables of ${tables}: ${errors}")
endif()
file(READ "${presets}" json)

# expect(<what it should be> <JSON path>...): the value at the path.
function(expect expected)
  string(JSON got ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error OR NOT got STREQUAL expected)
    message(FATAL_ERROR "${presets}: ${ARGN} is '${got}' ${error}, not '${expected}'")
  endif()
endfunction()
expect("package-linux-sparc64" configurePresets 1 name)
expect("linux-sparc64" configurePresets 1 cacheVariables SENTENCE_REPORT_PLATFORM)
expect("Packages for Linux on sparc64: cross-built, its suite under qemu-sparc64 -cpu \
TI-UltraSparc-I,-vis2, a .tar.gz and a .deb" configurePresets 1 displayName)
expect("package-linux-odd\"na\\me" configurePresets 2 name)
expect("linux-odd\"na\\me" configurePresets 2 cacheVariables SENTENCE_REPORT_PLATFORM)
expect("package-linux-odd\"na\\me" workflowPresets 2 steps 3 name)
expect("package" workflowPresets 2 steps 3 type)
