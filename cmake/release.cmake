# The release: its version and date, and the documents every package
# carries. doc/changelog, in Debian's format, is the one source of both.
# project(), the man page and the changelog must name the same version.
# The newest entry's date is the time every package records, so that a
# package depends on the source alone, .git or not.
#
# Sets SENTENCE_REPORT_RELEASE_EPOCH (the newest entry's date, in seconds
# since 1970) and writes Debian's copyright file, made from LICENSE, into
# the build tree.

set(changelog "${PROJECT_SOURCE_DIR}/doc/changelog")
set(man_page "${PROJECT_SOURCE_DIR}/doc/sentence-report.1")
set(licence "${PROJECT_SOURCE_DIR}/LICENSE")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${changelog}" "${man_page}" "${licence}")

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
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C date --utc --date "${release_date}" +%s
  OUTPUT_VARIABLE SENTENCE_REPORT_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed)
if(failed OR NOT SENTENCE_REPORT_RELEASE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "doc/changelog: '${release_date}' is not a date that date(1) reads")
endif()

# Debian's machine-readable copyright file, made from LICENSE so that the
# licence is written down once. Debian calls the MIT licence Expat.
file(STRINGS "${licence}" licence_lines)
list(FILTER licence_lines INCLUDE REGEX "^Copyright \\(c\\) ")
string(REGEX REPLACE "^Copyright \\(c\\) " "" copyright_holders "${licence_lines}")
file(READ "${licence}" licence_text)
string(REGEX REPLACE "^.*Copyright \\(c\\) [^\n]*\n\n" "" permission "${licence_text}")
string(REGEX REPLACE "\n+$" "" permission "${permission}")
string(REGEX REPLACE "\n\n" "\n.\n" permission "${permission}")
string(REGEX REPLACE "\n" "\n " permission " ${permission}")
set(debian_copyright "${PROJECT_BINARY_DIR}/copyright")
file(CONFIGURE OUTPUT "${debian_copyright}" CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Comment: The program is linked, in part or whole, statically, and so holds
 code of others: parts of its C library (its start files and, where it
 links musl, musl's own code) and of gcc's runtime. THIRD-PARTY-NOTICES.txt.gz,
 beside this file, names each with its Debian source package, version and
 licence, and holds the notices that their licences ask for.

Files: *
Copyright: ${copyright_holders}
License: Expat

License: Expat
${permission}
" @ONLY)
