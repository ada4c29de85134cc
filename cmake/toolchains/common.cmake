# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# What every cross build's toolchain file shares: the facts of the
# platform that SENTENCE_REPORT_PLATFORM names (cmake/platforms/), and
# from them the compilers' triplet and folder. CMake reads a toolchain
# file again for each compile check, which gets SENTENCE_REPORT_PLATFORM
# too. Sets SENTENCE_REPORT_PLATFORM_<FACT> (cmake/platforms.cmake).
if(NOT SENTENCE_REPORT_PLATFORM)
  message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE} builds for a platform of cmake/platforms/: "
                      "give it with -DSENTENCE_REPORT_PLATFORM=<platform>, as the presets do")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SENTENCE_REPORT_PLATFORM)
include("${CMAKE_CURRENT_LIST_DIR}/../platforms.cmake")
sentence_report_built_platform("${SENTENCE_REPORT_PLATFORM}")
set(CMAKE_SYSTEM_PROCESSOR "${SENTENCE_REPORT_PLATFORM_SYSTEM_PROCESSOR}")

set(CMAKE_FIND_ROOT_PATH "/usr/${SENTENCE_REPORT_PLATFORM_TRIPLET}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# sentence_report_cross_compilers(<C compiler> <C++ compiler>): the
# platform's compilers, which must be installed.
macro(sentence_report_cross_compilers c cxx)
  find_program(_sentence_report_cxx "${cxx}" NO_CACHE)
  if(NOT _sentence_report_cxx)
    message(FATAL_ERROR "${cxx} was not found; ${SENTENCE_REPORT_PLATFORM} is built with it "
                        "(Debian: ${SENTENCE_REPORT_PLATFORM_COMPILER})")
  endif()
  set(CMAKE_C_COMPILER "${c}")
  set(CMAKE_CXX_COMPILER "${cxx}")
endmacro()
