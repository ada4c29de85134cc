# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The C library the program is linked with. Nearly all of the program's
# run is process start-up, so it is linked statically, against musl where
# musl is found: musl starts a static program in a few hundred
# instructions, glibc in some eighteen thousand with a small environment,
# and more with a larger one. Elsewhere it links glibc
# statically, or the shared C library where no static one links. Builds
# with the sanitizers link the shared glibc, which their runtimes need,
# and the Windows build keeps its toolchain's own choice.
#
# A build for a platform of cmake/platforms/ links what releases.txt says
# for this machine's Debian release, and stops where it cannot: a
# platform that links musl never gets glibc instead. One that links glibc
# links the shared glibc, as Debian links its own programs: Debian ships
# no program with glibc linked in statically (policy 10.1), and glibc's
# licence asks that whoever ships such a program let its users link it
# again. Another build chooses by itself (auto): it tries each choice
# with the compilers and flags the program is really built with, the
# caller's CMAKE_<LANG>_FLAGS included, and takes the first that links.
# SENTENCE_REPORT_C_LIBRARY, given as musl or glibc, overrides both; a
# choice that cannot apply stops configure.
#
# Reads SENTENCE_REPORT_C_LIBRARY, SENTENCE_REPORT_MUSL_SPECS
# (cmake/options.cmake) and the platform's SENTENCE_REPORT_PLATFORM_<FACT>.
# Sets SENTENCE_REPORT_LINK to musl, glibc-static, glibc-shared (a platform
# that links glibc) or default (the shared C library), and defines
# sentence_report_link_like_the_program(target). Needs the C and C++
# compilers, SENTENCE_REPORT_INSTRUMENTED and the hardening that
# cmake/hardening.cmake read.

include(CheckCXXSourceCompiles)
include("${CMAKE_CURRENT_LIST_DIR}/link-like-the-program.cmake")

# The choice this build must make, and who asks for it: c_library is
# auto, musl or glibc, and chosen_by says who chose it.
set(c_library "${SENTENCE_REPORT_C_LIBRARY}")
set(chosen_by "SENTENCE_REPORT_C_LIBRARY is ${c_library}")
set(chosen_by_the_table OFF)
if(c_library STREQUAL "auto" AND SENTENCE_REPORT_PLATFORM AND NOT WIN32)
  set(c_library "${SENTENCE_REPORT_PLATFORM_C_LIBRARY}")
  set(chosen_by_the_table ON)
  string(CONCAT chosen_by "cmake/platforms/releases.txt says ${SENTENCE_REPORT_PLATFORM} links "
                          "${c_library} on Debian ${SENTENCE_REPORT_PLATFORM_RELEASE}")
endif()

# A forced choice that this build cannot make.
function(_sentence_report_cannot_force why)
  if(NOT c_library STREQUAL "auto")
    message(FATAL_ERROR "${chosen_by}, but ${why}")
  endif()
endfunction()

# Debian's musl-tools: musl-gcc is gcc with this specs file, which points
# the compiler at musl's headers and the linker at musl's start files and
# libc.a. cmake/musl-probe builds a program as sentence-report is built
# against it, with this build's compilers and flags.
function(_sentence_report_try_musl)
  # A cross build takes the specs file of Debian's musl-dev for its
  # architecture, where dpkg says that package put it: outside the cross
  # compiler's root, in a folder that no other fact of the platform names.
  if(CMAKE_CROSSCOMPILING)
    set(package "musl-dev:${SENTENCE_REPORT_PLATFORM_ARCHITECTURE}")
    if(NOT SENTENCE_REPORT_MUSL_SPECS)
      execute_process(COMMAND dpkg-query --listfiles "${package}"
        OUTPUT_VARIABLE files ERROR_QUIET)
      string(REGEX MATCH "[^\n]*/musl-gcc\\.specs" specs "${files}")
      if(specs)
        set_property(CACHE SENTENCE_REPORT_MUSL_SPECS PROPERTY VALUE "${specs}")
      endif()
    endif()
  else()
    set(package musl-tools)
    find_file(SENTENCE_REPORT_MUSL_SPECS musl-gcc.specs
      PATHS "/usr/lib/${CMAKE_SYSTEM_PROCESSOR}-linux-musl" /usr/local/musl/lib /usr/lib/musl/lib
      NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  endif()
  if(NOT SENTENCE_REPORT_MUSL_SPECS)
    set(why "musl-gcc.specs was not found (Debian: ${package})" PARENT_SCOPE)
    return()
  endif()
  if(NOT CMAKE_C_COMPILER_ID STREQUAL "GNU" OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(why "musl-gcc.specs is for gcc, not ${CMAKE_CXX_COMPILER_ID}" PARENT_SCOPE)
    return()
  endif()
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  # Lists reach the probe with commas for semicolons, which would part
  # its flags.
  string(REPLACE ";" "," hardening "${SENTENCE_REPORT_HARDENING}")
  string(REPLACE ";" "," hardening_builtin "${SENTENCE_REPORT_HARDENING_BUILTIN}")
  # Tried again at every configure, as the flags may have changed.
  try_compile(musl_links PROJECT musl_probe NO_CACHE
    SOURCE_DIR "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/musl-probe"
    BINARY_DIR "${CMAKE_BINARY_DIR}/musl-probe"
    CMAKE_FLAGS
      "-DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}" "-DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}"
      "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}"
      "-DCMAKE_C_FLAGS=${CMAKE_C_FLAGS}" "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
      "-DCMAKE_C_FLAGS_${type}=${CMAKE_C_FLAGS_${type}}"
      "-DCMAKE_CXX_FLAGS_${type}=${CMAKE_CXX_FLAGS_${type}}"
      "-DCMAKE_EXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
      "-DSENTENCE_REPORT_MUSL_SPECS=${SENTENCE_REPORT_MUSL_SPECS}"
      "-DSENTENCE_REPORT_HARDENING=${hardening}"
      "-DSENTENCE_REPORT_HARDENING_BUILTIN=${hardening_builtin}"
      "-DSENTENCE_REPORT_HARDENING_ARCHITECTURE=${SENTENCE_REPORT_HARDENING_ARCHITECTURE}"
    OUTPUT_VARIABLE output)
  if(NOT musl_links)
    string(REGEX MATCHALL "[^\n]*(error|undefined reference)[^\n]*" errors "${output}")
    if(errors)
      list(GET errors 0 first_error)
    else()
      set(first_error "the build says why in ${CMAKE_BINARY_DIR}/musl-probe")
    endif()
    set(why "a program built as sentence-report is does not link against it: ${first_error}"
        PARENT_SCOPE)
  endif()
  set(musl_links ${musl_links} PARENT_SCOPE)
endfunction()

function(_sentence_report_try_static_glibc)
  # Tried again at every configure, as the flags may have changed.
  unset(static_glibc_links CACHE)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("#include <cstdio>\nint main() { return std::puts(\"\") < 0; }"
                            static_glibc_links)
  set(static_glibc_links ${static_glibc_links} PARENT_SCOPE)
endfunction()

if(WIN32)
  _sentence_report_cannot_force("the Windows build links as its toolchain file sets")
  set(SENTENCE_REPORT_LINK default)
  message(STATUS "sentence-report links as the toolchain file sets for ${CMAKE_SYSTEM_NAME}")
elseif(SENTENCE_REPORT_INSTRUMENTED)
  _sentence_report_cannot_force("the sanitizers need the shared glibc")
  set(SENTENCE_REPORT_LINK default)
  message(STATUS "sentence-report links the shared glibc, as the sanitizers need")
elseif(chosen_by_the_table AND c_library STREQUAL "glibc")
  set(SENTENCE_REPORT_LINK glibc-shared)
  message(STATUS "sentence-report links the shared glibc, as ${chosen_by}")
else()
  set(musl_links OFF)
  if(NOT c_library STREQUAL "glibc")
    _sentence_report_try_musl()
    if(NOT musl_links AND c_library STREQUAL "musl")
      message(FATAL_ERROR "${chosen_by}, but ${why}")
    endif()
  endif()
  if(musl_links)
    set(SENTENCE_REPORT_LINK musl)
    message(STATUS "sentence-report links statically against musl (${SENTENCE_REPORT_MUSL_SPECS})")
  else()
    _sentence_report_try_static_glibc()
    if(static_glibc_links)
      set(SENTENCE_REPORT_LINK glibc-static)
      message(STATUS "sentence-report links statically against glibc")
    elseif(c_library STREQUAL "glibc")
      message(FATAL_ERROR "${chosen_by}, but a static program does not link with these flags "
                          "(Debian: libc6-dev; -static and the sanitizers do not mix)")
    else()
      set(SENTENCE_REPORT_LINK default)
      message(STATUS "sentence-report links the shared C library: no static one links")
    endif()
  endif()
  if(c_library STREQUAL "auto" AND NOT musl_links)
    message(STATUS "musl is not used: ${why}")
  endif()
endif()
