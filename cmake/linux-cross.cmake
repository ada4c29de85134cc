# What every Linux cross build shares, included by its architecture's own
# toolchain file, cmake/linux-<architecture>.cmake, which names the
# architecture in SENTENCE_REPORT_DEBIAN_ARCH. Its facts come from
# cmake/linux-architectures.cmake, and are left in:
#   SENTENCE_REPORT_TRIPLET, CMAKE_SYSTEM_PROCESSOR, SENTENCE_REPORT_MUSL_TRIPLET,
#   SENTENCE_REPORT_PACKAGE_SYSTEM (linux-<machine>), SENTENCE_REPORT_QEMU
#   and SENTENCE_REPORT_QEMU_CPU.
# Debian's g++-<triplet> brings the compilers, binutils and glibc.

include("${CMAKE_CURRENT_LIST_DIR}/linux-architectures.cmake")
set(_cross_facts "")
foreach(_cross_row IN LISTS sentence_report_linux_architectures)
  string(REPLACE " " ";" _cross_row "${_cross_row}")
  list(GET _cross_row 0 _cross_name)
  if(_cross_name STREQUAL SENTENCE_REPORT_DEBIAN_ARCH)
    set(_cross_facts ${_cross_row})
  endif()
endforeach()
if(NOT _cross_facts)
  message(FATAL_ERROR "cmake/linux-architectures.cmake has no row for '${SENTENCE_REPORT_DEBIAN_ARCH}'")
endif()
list(GET _cross_facts 1 SENTENCE_REPORT_TRIPLET)
list(GET _cross_facts 2 CMAKE_SYSTEM_PROCESSOR)
list(GET _cross_facts 3 SENTENCE_REPORT_MUSL_TRIPLET)
list(GET _cross_facts 4 _cross_machine)
set(SENTENCE_REPORT_PACKAGE_SYSTEM "linux-${_cross_machine}")
list(GET _cross_facts 5 SENTENCE_REPORT_QEMU)
list(GET _cross_facts 6 SENTENCE_REPORT_QEMU_CPU)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER "${SENTENCE_REPORT_TRIPLET}-gcc")
set(CMAKE_CXX_COMPILER "${SENTENCE_REPORT_TRIPLET}-g++")

set(CMAKE_FIND_ROOT_PATH "/usr/${SENTENCE_REPORT_TRIPLET}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program links statically, the tests' too, so that qemu-user runs
# it with nothing of the target's beside it (a dynamic one needs the
# target's loader and libraries, and qemu-i386 hangs after fork in one).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The emulator runs every program of the build here, on the CPU named; no
# binfmt handler is needed, nor registered. A library preloaded for the
# build's own tools, as faketime's is when reprotest varies the clock, is
# kept out of qemu: it opens files as qemu starts, and where standard
# output is closed it would take that descriptor, and the program's writes
# would go to its file.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env -u LD_PRELOAD "/usr/bin/${SENTENCE_REPORT_QEMU}"
    -cpu "${SENTENCE_REPORT_QEMU_CPU}")
