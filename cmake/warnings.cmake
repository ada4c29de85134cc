# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The warnings every target of the project is built with, linked PRIVATE so
# that they never leak to anything that uses the project; errors with
# SENTENCE_REPORT_WARNINGS_AS_ERRORS (cmake/options.cmake).
add_library(sentence_report_warnings INTERFACE)
target_compile_options(sentence_report_warnings INTERFACE
  -Wall        # the common mistakes
  -Wextra      # more of them: unused parameters, signed/unsigned compares
  -Wpedantic   # anything outside standard C++
  -Wconversion # implicit conversions that may change a value
  -Wshadow     # a local that hides another name
  $<$<BOOL:${SENTENCE_REPORT_WARNINGS_AS_ERRORS}>:-Werror>)
