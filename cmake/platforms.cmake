# Reads cmake/platforms.txt, the table of every platform sentence-report
# is built for, which says what each column holds. Included by the
# toolchain files (cmake/toolchains/), by the build and by
# cmake/presets/make-platforms.cmake; the scripts read the same table
# through .ci/platforms.sh.
#
#   sentence_report_platforms(<variable>)
#     the names of every row, in the table's order
#   sentence_report_platform(<platform>)
#     sets SENTENCE_REPORT_PLATFORM_<COLUMN> to each column of the row, the
#     column's name in capitals with - as _ (SENTENCE_REPORT_PLATFORM_TRIPLET,
#     SENTENCE_REPORT_PLATFORM_EMULATOR_PACKAGE ...), a list where the column
#     joins values by commas, and empty where it holds -
#   sentence_report_debian_release(<variable>)
#     this machine's Debian release (12, 13), or empty where /etc/os-release
#     names none
#   sentence_report_platform_libc(<variable>)
#     the C library the row read last says to link on this machine's
#     release, or empty where the row does not name the release

set(_sentence_report_platform_table "${CMAKE_CURRENT_LIST_DIR}/platforms.txt")
set(_sentence_report_platform_columns
    platform debian triplet processor machine format compiler emulator emulator-package model
    baseline releases libc)

# Each row of the table as a list of its columns.
function(_sentence_report_platform_rows variable)
  file(STRINGS "${_sentence_report_platform_table}" lines)
  list(LENGTH _sentence_report_platform_columns wanted)
  set(rows "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(REGEX MATCHALL "[^ \t]+" fields "${line}")
    list(LENGTH fields count)
    if(count EQUAL 0)
      continue()
    endif()
    if(NOT count EQUAL wanted)
      message(FATAL_ERROR "cmake/platforms.txt: the row '${line}' has ${count} columns, "
                          "not ${wanted}")
    endif()
    list(GET fields -2 releases)
    list(GET fields -1 libc)
    string(REGEX MATCHALL "[^,]+" releases "${releases}")
    string(REGEX MATCHALL "[^,]+" libc "${libc}")
    list(LENGTH releases release_count)
    list(LENGTH libc libc_count)
    if(NOT release_count EQUAL libc_count)
      message(FATAL_ERROR "cmake/platforms.txt: the row '${line}' names ${release_count} "
                          "releases but ${libc_count} C libraries")
    endif()
    list(JOIN fields " " row)
    list(APPEND rows "${row}")
  endforeach()
  set(${variable} "${rows}" PARENT_SCOPE)
endfunction()

function(sentence_report_platforms variable)
  _sentence_report_platform_rows(rows)
  set(names "")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "^[^ ]+" name "${row}")
    list(APPEND names "${name}")
  endforeach()
  set(${variable} "${names}" PARENT_SCOPE)
endfunction()

function(sentence_report_platform platform)
  _sentence_report_platform_rows(rows)
  set(fields "")
  foreach(row IN LISTS rows)
    string(REPLACE " " ";" row "${row}")
    list(GET row 0 name)
    if(name STREQUAL "${platform}")
      set(fields "${row}")
    endif()
  endforeach()
  if(NOT fields)
    sentence_report_platforms(names)
    list(JOIN names ", " names)
    message(FATAL_ERROR "cmake/platforms.txt has no row for the platform '${platform}'; "
                        "its rows are ${names}")
  endif()
  foreach(column IN LISTS _sentence_report_platform_columns)
    list(POP_FRONT fields value)
    string(TOUPPER "${column}" column)
    string(REPLACE "-" "_" column "${column}")
    if(value STREQUAL "-")
      set(value "")
    endif()
    string(REPLACE "," ";" value "${value}")
    set(SENTENCE_REPORT_PLATFORM_${column} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

function(sentence_report_debian_release variable)
  set(release "")
  if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release ids REGEX "^(ID|VERSION_ID)=")
    list(FIND ids "ID=debian" debian)
    if(debian GREATER_EQUAL 0)
      list(FILTER ids INCLUDE REGEX "^VERSION_ID=")
      string(REGEX REPLACE "^VERSION_ID=\"?([0-9]+)\"?$" "\\1" release "${ids}")
    endif()
  endif()
  set(${variable} "${release}" PARENT_SCOPE)
endfunction()

function(sentence_report_platform_libc variable)
  sentence_report_debian_release(release)
  set(libc "")
  list(FIND SENTENCE_REPORT_PLATFORM_RELEASES "${release}" index)
  if(release AND index GREATER_EQUAL 0)
    list(GET SENTENCE_REPORT_PLATFORM_LIBC ${index} libc)
  endif()
  set(${variable} "${libc}" PARENT_SCOPE)
endfunction()
