# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Every setting the build takes, each with its default and the values it
# takes; the modules named beside each read it from here. Set one with
# -D<NAME>=<value> at configure; the presets set some of them.
#
# The tools the build finds by itself are cache entries too, and a path
# given with -D takes their place: STRACE and VALGRIND (tests/), OBJCOPY,
# READELF and OBJDUMP (cmake/binutils.cmake, the toolchain's own in a
# cross build, Windows' included), WINE (cmake/wine.cmake), and musl-gcc's
# specs file, SENTENCE_REPORT_MUSL_SPECS (below). `cmake -N -LH <build>`
# lists them all, with what each is for.
#
# Flags given in CMAKE_C_FLAGS and CMAKE_CXX_FLAGS reach the program and
# its memcheck twin alike. Two of them change what the suite can do:
#  - -march=native may give the twin an instruction that valgrind does
#    not know, and memcheck then fails with SIGILL;
#  - -fsanitize=... leaves no static C library that links, so auto links
#    the shared one. memcheck then fails, as the sanitizers' runtime and
#    valgrind do not mix.
# For the sanitizers, set SENTENCE_REPORT_SANITIZE (the asan preset),
# which leaves memcheck out.

option(BUILD_TESTING "Build the tests (tests/)" ON)

# CMakeLists.txt, and the toolchain files of cmake/toolchains/: the
# platform of cmake/platforms/ this build is for, which the package
# presets name. Empty: this machine's own build, for no platform in
# particular.
set(SENTENCE_REPORT_PLATFORM "" CACHE STRING
    "The platform of cmake/platforms/ this build is for (linux, linux-arm64, windows-x86 ...)")

# cmake/c-library.cmake
set(SENTENCE_REPORT_C_LIBRARY auto CACHE STRING
    "The C library the program links statically: auto (musl where found), musl or glibc")
set_property(CACHE SENTENCE_REPORT_C_LIBRARY PROPERTY STRINGS auto musl glibc)
if(NOT SENTENCE_REPORT_C_LIBRARY MATCHES "^(auto|musl|glibc)$")
  message(FATAL_ERROR "SENTENCE_REPORT_C_LIBRARY is ${SENTENCE_REPORT_C_LIBRARY}: "
                      "it must be auto, musl or glibc")
endif()
set(SENTENCE_REPORT_MUSL_SPECS SENTENCE_REPORT_MUSL_SPECS-NOTFOUND CACHE FILEPATH
    "musl-gcc's specs file (Debian: musl-tools); searched for while NOTFOUND")

# cmake/warnings.cmake
option(SENTENCE_REPORT_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

# cmake/instrumentation.cmake
option(SENTENCE_REPORT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SENTENCE_REPORT_FUZZ "Build the libFuzzer target, fuzz/ (clang only)" OFF)

# fuzz/CMakeLists.txt
set(SENTENCE_REPORT_FUZZ_SECONDS 60 CACHE STRING "How long the bounded fuzz run lasts, in seconds")
if(NOT SENTENCE_REPORT_FUZZ_SECONDS MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "SENTENCE_REPORT_FUZZ_SECONDS is ${SENTENCE_REPORT_FUZZ_SECONDS}: "
                      "it must be a whole number of seconds")
endif()

# bench/CMakeLists.txt
option(SENTENCE_REPORT_BENCHMARKS "Build the micro-benchmark of the passes, bench/" OFF)

# cmake/packaging.cmake
set(SENTENCE_REPORT_PACKAGE_CONTACT
    "sentence-report developers <developers@sentence-report.invalid>" CACHE STRING
    "Who answers for the packages: the .deb's Maintainer; a packager sets their own")

# tests/CMakeLists.txt: a cross build compiles GoogleTest from its sources.
set(SENTENCE_REPORT_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH
    "GoogleTest's sources, which every cross build compiles (Debian: googletest)")
