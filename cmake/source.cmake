# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# What the source of a build is: a git checkout, or an unpacked source
# tarball, which has no .git and lists its files in its MANIFEST; its
# files; and which of them differ from what it says it is. A release is
# made from a commit: cmake/make-packages.cmake makes the source tarball
# from these files, and refuses, under CI, a source that differs.
#
#   sentence_report_source_kind(<source> <git> <variable>)
#     git, for the top of a git checkout (where git, the program given,
#     is there to ask), or tarball, for a folder with a MANIFEST; a
#     source that is neither stops it
#   sentence_report_source_files(<source> <git> <variable>)
#     its files, "<mode> <path>" each, <mode> 644 or 755, sorted: those
#     that git tracks, or those of its MANIFEST
#   sentence_report_source_changes(<source> <git> <variable>)
#     the files that differ from what it says it is, by their paths: in a
#     git checkout, the tracked files that differ from HEAD, staged or
#     not, or are gone; in an unpacked tarball, those whose bytes are not
#     the ones its MANIFEST gives the checksum of, or are gone
#
# MANIFEST holds "<mode> <SHA-256> <path>" a line, sorted, which
# sentence_report_manifest(<source> <git> <variable>) writes. Every path
# is a portable file name: one that is not stops it.

function(sentence_report_source_kind source git_program variable)
  if(git_program)
    execute_process(COMMAND "${git_program}" rev-parse --show-prefix WORKING_DIRECTORY "${source}"
      OUTPUT_VARIABLE prefix RESULT_VARIABLE not_git OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT not_git AND prefix STREQUAL "")
      set(${variable} git PARENT_SCOPE)
      return()
    endif()
  endif()
  if(NOT EXISTS "${source}/MANIFEST")
    message(FATAL_ERROR "${source} is no git checkout and has no MANIFEST, which lists the files "
                        "of the source")
  endif()
  set(${variable} tarball PARENT_SCOPE)
endfunction()

# _sentence_report_manifest_lines(<source> <variable>): the MANIFEST's
# lines, "<mode> <SHA-256> <path>" each.
function(_sentence_report_manifest_lines source variable)
  file(STRINGS "${source}/MANIFEST" lines)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^(644|755) [0-9a-f]+ [A-Za-z0-9._/+-]+$")
      message(FATAL_ERROR "${source}/MANIFEST: '${line}' is not '<mode> <SHA-256> <path>' of a "
                          "file with a portable name")
    endif()
  endforeach()
  set(${variable} "${lines}" PARENT_SCOPE)
endfunction()

function(sentence_report_source_files source git_program variable)
  sentence_report_source_kind("${source}" "${git_program}" kind)
  if(kind STREQUAL "git")
    execute_process(COMMAND "${git_program}" ls-files --stage WORKING_DIRECTORY "${source}"
      OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "git cannot list the files of ${source}: ${failed}")
    endif()
    string(REGEX REPLACE "(^|\n)100([67][0-9][0-9]) [0-9a-f]+ 0\t" "\\1\\2 " listing "${listing}")
    string(REGEX MATCHALL "[^\n]+" files "${listing}")
  else()
    _sentence_report_manifest_lines("${source}" lines)
    set(files "")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^([0-9]+) [0-9a-f]+ " "\\1 " line "${line}")
      list(APPEND files "${line}")
    endforeach()
  endif()
  foreach(file IN LISTS files)
    if(NOT file MATCHES "^(644|755) [A-Za-z0-9._/+-]+$" OR file MATCHES " MANIFEST$")
      message(FATAL_ERROR "'${file}' is not '<mode> <path>' of a file of the source with a "
                          "portable name")
    endif()
  endforeach()
  list(SORT files COMPARE STRING)
  set(${variable} "${files}" PARENT_SCOPE)
endfunction()

function(sentence_report_manifest source git_program variable)
  sentence_report_source_files("${source}" "${git_program}" files)
  set(manifest "")
  foreach(file IN LISTS files)
    string(REGEX REPLACE "^([0-9]+) (.*)$" "\\1;\\2" parts "${file}")
    list(GET parts 0 mode)
    list(GET parts 1 path)
    file(SHA256 "${source}/${path}" sum)
    string(APPEND manifest "${mode} ${sum} ${path}\n")
  endforeach()
  set(${variable} "${manifest}" PARENT_SCOPE)
endfunction()

function(sentence_report_source_changes source git_program variable)
  sentence_report_source_kind("${source}" "${git_program}" kind)
  set(changes "")
  if(kind STREQUAL "git")
    # Against HEAD, the work tree with what is staged: a file staged but
    # not committed differs too. No path is quoted, as none needs it.
    execute_process(COMMAND "${git_program}" -c core.quotePath=false diff --name-only HEAD --
      WORKING_DIRECTORY "${source}" OUTPUT_VARIABLE listing RESULT_VARIABLE failed ERROR_VARIABLE why)
    if(failed)
      message(FATAL_ERROR "git cannot compare ${source} with its commit: ${why}")
    endif()
    string(REGEX MATCHALL "[^\n]+" changes "${listing}")
  else()
    _sentence_report_manifest_lines("${source}" lines)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[0-9]+ ([0-9a-f]+) (.*)$" "\\1;\\2" parts "${line}")
      list(GET parts 0 recorded)
      list(GET parts 1 path)
      set(sum "")
      if(EXISTS "${source}/${path}")
        file(SHA256 "${source}/${path}" sum)
      endif()
      if(NOT sum STREQUAL recorded)
        list(APPEND changes "${path}")
      endif()
    endforeach()
  endif()
  set(${variable} "${changes}" PARENT_SCOPE)
endfunction()
