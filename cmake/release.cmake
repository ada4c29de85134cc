# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The release: its version and date, and the documents every package
# carries. doc/changelog, in Debian's format, is the one source of both.
# project(), the man page and the changelog must name the same version.
# The newest entry's date is the time every package records, so that a
# package depends on the source alone, .git or not.
#
# Sets SENTENCE_REPORT_RELEASE_EPOCH (the newest entry's date, in seconds
# since 1970) and SENTENCE_REPORT_RELEASE_MAINTAINER (who made it, as
# "Name <address>"). Debian's copyright file, which names what the
# program holds, is written after its link (src/CMakeLists.txt).

set(changelog "${PROJECT_SOURCE_DIR}/doc/changelog")
set(man_page "${PROJECT_SOURCE_DIR}/doc/sentence-report.1")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}" "${man_page}")

function(_sentence_report_require_version file what found)
  if(NOT found STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${file} ${what} '${found}', but project() says ${PROJECT_VERSION}")
  endif()
endfunction()

# The first line names the newest version: "sentence-report (1.0.0) ...".
file(STRINGS "${changelog}" newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^sentence-report \\(([^)]+)\\) ")
  message(FATAL_ERROR "doc/changelog does not begin with an entry: ${newest_entry}")
endif()
_sentence_report_require_version(doc/changelog "names the version" "${CMAKE_MATCH_1}")

file(STRINGS "${man_page}" title REGEX "^\\.TH ")
string(REGEX MATCH "\"sentence-report ([^\"]+)\"" ignored "${title}")
_sentence_report_require_version(doc/sentence-report.1 "documents version" "${CMAKE_MATCH_1}")

# The newest entry's trailer: " -- name <address>  Sun, 20 Dec 2026 12:00:00 +0000".
file(STRINGS "${changelog}" trailers REGEX "^ -- .+>  .+$")
list(GET trailers 0 newest_trailer)
string(REGEX REPLACE "^ -- .+>  " "" release_date "${newest_trailer}")
string(REGEX REPLACE "^ -- (.+>)  .*$" "\\1" SENTENCE_REPORT_RELEASE_MAINTAINER "${newest_trailer}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C date --utc --date "${release_date}" +%s
  OUTPUT_VARIABLE SENTENCE_REPORT_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed)
if(failed OR NOT SENTENCE_REPORT_RELEASE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "doc/changelog: '${release_date}' is not a date that date(1) reads")
endif()
