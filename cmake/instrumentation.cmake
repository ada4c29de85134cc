# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Instrumented builds: SENTENCE_REPORT_SANITIZE and SENTENCE_REPORT_FUZZ
# (cmake/options.cmake). Both apply to every target, so that the passes are
# checked wherever they run.

# Set when the build carries the sanitizers' runtime, which valgrind cannot
# run beside.
if(SENTENCE_REPORT_SANITIZE OR SENTENCE_REPORT_FUZZ)
  set(SENTENCE_REPORT_INSTRUMENTED ON)
else()
  set(SENTENCE_REPORT_INSTRUMENTED OFF)
endif()

if(SENTENCE_REPORT_INSTRUMENTED)
  # Any finding stops the run: a sanitizer that reports and goes on can pass
  # a test that should fail.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(SENTENCE_REPORT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz target needs clang's libFuzzer; configure with the fuzz preset")
  endif()
  # Coverage for the fuzzer everywhere; only the fuzz target links its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
