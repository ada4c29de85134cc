# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The release, as doc/changelog says it in Debian's changelog format: its
# newest entry names the version, the date and who made it. A release
# edits that file and nothing else by hand. project()'s version, the man
# page's version and date, the Windows version resource, the packages'
# names and every time the packages record follow from it. Read before
# project(), which takes the version (CMakeLists.txt).
#
# Stops configure where the newest entry is not an entry, where its
# version is not <n>.<n>.<n> (project() and the Windows resource's
# FILEVERSION take numbers alone), or where its date is not later than
# the entry's before it. Sets:
#   SENTENCE_REPORT_VERSION             the version, <n>.<n>.<n>
#   SENTENCE_REPORT_RELEASE_EPOCH       the newest entry's date, in seconds since 1970
#   SENTENCE_REPORT_RELEASE_DATE        the same date as YYYY-MM-DD, in UTC
#   SENTENCE_REPORT_RELEASE_MAINTAINER  who made it, "Name <address>"
#   SENTENCE_REPORT_CHANGELOG           the changelog's path
# The changelog is the one of doc/ beside this folder, as a copy of both
# is to the tests.

get_filename_component(SENTENCE_REPORT_CHANGELOG "${CMAKE_CURRENT_LIST_DIR}/../doc/changelog" ABSOLUTE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SENTENCE_REPORT_CHANGELOG}")

# _sentence_report_seconds(<variable> <date>): the date, as date(1) reads
# a changelog's, in seconds since 1970.
function(_sentence_report_seconds variable date)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C date --utc --date "${date}" +%s
    OUTPUT_VARIABLE seconds OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed OR NOT seconds MATCHES "^[0-9]+$")
    message(FATAL_ERROR "doc/changelog: '${date}' is not a date that date(1) reads")
  endif()
  set(${variable} "${seconds}" PARENT_SCOPE)
endfunction()

# Each entry's first line, "sentence-report (1.0.0) unstable; urgency=medium",
# and its trailer, " -- Name <address>  Sun, 20 Dec 2026 06:00:00 +0000",
# the newest first. A ; would part CMake's lists: read here, it is a ,.
file(READ "${SENTENCE_REPORT_CHANGELOG}" _sentence_report_text)
string(REPLACE ";" "," _sentence_report_text "${_sentence_report_text}")
string(REGEX MATCHALL "[^\n]+" _sentence_report_lines "${_sentence_report_text}")
set(_sentence_report_entries ${_sentence_report_lines})
list(FILTER _sentence_report_entries INCLUDE REGEX "^[^ \t]")
set(_sentence_report_trailers ${_sentence_report_lines})
list(FILTER _sentence_report_trailers INCLUDE REGEX "^ -- ")
list(GET _sentence_report_entries 0 _sentence_report_newest)
if(NOT _sentence_report_newest MATCHES "^sentence-report \\(([^)]+)\\) ")
  message(FATAL_ERROR "doc/changelog does not begin with an entry: ${_sentence_report_newest}")
endif()
set(SENTENCE_REPORT_VERSION "${CMAKE_MATCH_1}")
if(NOT SENTENCE_REPORT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "doc/changelog: the newest entry's version is ${SENTENCE_REPORT_VERSION}, "
                      "not <n>.<n>.<n>: project() and the Windows version resource take numbers "
                      "alone")
endif()

list(LENGTH _sentence_report_trailers _sentence_report_count)
if(_sentence_report_count GREATER 0)
  list(GET _sentence_report_trailers 0 _sentence_report_trailer)
endif()
if(NOT _sentence_report_trailer MATCHES "^ -- (.+>)  (.+)$")
  message(FATAL_ERROR "doc/changelog: the newest entry has no trailer, ' -- Name <address>  date'")
endif()
set(SENTENCE_REPORT_RELEASE_MAINTAINER "${CMAKE_MATCH_1}")
set(_sentence_report_date "${CMAKE_MATCH_2}")
_sentence_report_seconds(SENTENCE_REPORT_RELEASE_EPOCH "${_sentence_report_date}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C
                        date --utc --date "@${SENTENCE_REPORT_RELEASE_EPOCH}" +%Y-%m-%d
  OUTPUT_VARIABLE SENTENCE_REPORT_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)

# A release comes after the one before it, so that its date, which every
# package records, is new: lintian would say so of the .deb alone
# (latest-changelog-entry-without-new-date), and nothing of the .zip.
if(_sentence_report_count GREATER 1)
  list(GET _sentence_report_trailers 1 _sentence_report_before)
  list(GET _sentence_report_entries 1 _sentence_report_before_entry)
  string(REGEX REPLACE "^sentence-report \\(([^)]+)\\) .*$" "\\1" _sentence_report_before_version
         "${_sentence_report_before_entry}")
  string(REGEX REPLACE "^ -- .+>  " "" _sentence_report_before "${_sentence_report_before}")
  _sentence_report_seconds(_sentence_report_before_epoch "${_sentence_report_before}")
  if(NOT SENTENCE_REPORT_RELEASE_EPOCH GREATER _sentence_report_before_epoch)
    message(FATAL_ERROR "doc/changelog: the newest entry, ${SENTENCE_REPORT_VERSION}, is dated "
                        "${_sentence_report_date}, no later than the entry before it, "
                        "${_sentence_report_before_version}, dated ${_sentence_report_before}")
  endif()
endif()
