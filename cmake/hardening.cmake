# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# How the Linux programs are hardened: as Debian hardens its own on the
# CPU they are built for. dpkg-buildflags says which features that CPU
# gets when every feature is asked for (DEB_HOST_ARCH=<architecture>
# DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --query-features
# hardening). This file maps each feature to its flags, as
# dpkg-buildflags does. Two choices are the project's own, made here:
#  - a statically linked program takes no pie, relro or bindnow: they
#    are for the loader of a dynamic program, and a static PIE costs some
#    12% more instructions at every start (doc/platforms.md, Hardening);
#  - fortify needs an optimised build (glibc warns at -O0, and
#    dpkg-buildflags leaves it out there): a Debug build goes without.
# Windows has no Debian architecture, and takes the protections of its
# own loader (src/CMakeLists.txt). Where dpkg-buildflags is missing (a
# Linux that is not Debian's), a build takes none, and says so. The build
# does not ask at all where dpkg-architecture is missing too
# (CMakeLists.txt).
#
# sentence_report_hardening(<architecture>) asks dpkg-buildflags. It sets
# SENTENCE_REPORT_HARDENING to the features it turns on (a list), and
# SENTENCE_REPORT_HARDENING_BUILTIN to those the compiler gives by itself.
# SENTENCE_REPORT_HARDENING_ARCHITECTURE is the architecture asked for.
# sentence_report_harden(<target> static|dynamic) gives the target their
# flags. sentence_report_hardened(<variable> static|dynamic) names the
# features a program so linked has, which tests/program/program_as_linked.sh
# checks. cmake/musl-probe gets the three variables from the build.

function(sentence_report_hardening architecture)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags NO_CMAKE_SYSTEM_PATH
               DOC "dpkg-buildflags (Debian: dpkg-dev)")
  set(SENTENCE_REPORT_HARDENING_ARCHITECTURE "${architecture}" PARENT_SCOPE)
  if(NOT DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags was not found (Debian: dpkg-dev): the program is hardened "
                   "only as the compiler hardens it by itself")
    set(SENTENCE_REPORT_HARDENING "" PARENT_SCOPE)
    set(SENTENCE_REPORT_HARDENING_BUILTIN "" PARENT_SCOPE)
    return()
  endif()
  # The features alone, asked for all; the caller's own options for
  # dpkg-buildflags have no say in them, as nothing else of theirs does.
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C --unset=LANGUAGE --unset=DEB_BUILD_OPTIONS
            --unset=DEB_BUILD_PROFILES "DEB_HOST_ARCH=${architecture}"
            DEB_BUILD_MAINT_OPTIONS=hardening=+all
            "${DPKG_BUILDFLAGS}" --query-features hardening
    OUTPUT_VARIABLE answer ERROR_VARIABLE errors RESULT_VARIABLE failed)
  if(failed OR NOT answer MATCHES "Feature: ")
    message(FATAL_ERROR "dpkg-buildflags gave no hardening features for ${architecture}: ${errors}")
  endif()
  set(enabled "")
  set(builtin "")
  string(REGEX MATCHALL "Feature: [a-z]+\nEnabled: [a-z]+(\nBuiltin: [a-z]+)?" blocks "${answer}")
  foreach(block IN LISTS blocks)
    string(REGEX MATCH "^Feature: ([a-z]+)\nEnabled: ([a-z]+)(\nBuiltin: ([a-z]+))?" ignored "${block}")
    if(CMAKE_MATCH_2 STREQUAL "yes")
      list(APPEND enabled "${CMAKE_MATCH_1}")
    endif()
    if(CMAKE_MATCH_4 STREQUAL "yes")
      list(APPEND builtin "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(JOIN enabled ", " said)
  message(STATUS "dpkg-buildflags hardens a program for ${architecture} with: ${said}")
  set(SENTENCE_REPORT_HARDENING "${enabled}" PARENT_SCOPE)
  set(SENTENCE_REPORT_HARDENING_BUILTIN "${builtin}" PARENT_SCOPE)
endfunction()

# The features that apply to a program linked so, by the two choices above.
function(sentence_report_hardened variable linking)
  set(features ${SENTENCE_REPORT_HARDENING})
  if(linking STREQUAL "static")
    list(REMOVE_ITEM features pie relro bindnow)
  endif()
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(REMOVE_ITEM features fortify)
  endif()
  set(${variable} "${features}" PARENT_SCOPE)
endfunction()

function(sentence_report_harden target linking)
  sentence_report_hardened(features "${linking}")
  set(compile "")
  set(link "")
  if("format" IN_LIST features)
    list(APPEND compile -Wformat -Werror=format-security)
  endif()
  if("fortify" IN_LIST features)
    target_compile_definitions(${target} PRIVATE _FORTIFY_SOURCE=2)
  endif()
  if("stackprotectorstrong" IN_LIST features)
    list(APPEND compile -fstack-protector-strong)
  elseif("stackprotector" IN_LIST features)
    list(APPEND compile -fstack-protector --param=ssp-buffer-size=4)
  endif()
  if("stackclash" IN_LIST features)
    list(APPEND compile -fstack-clash-protection)
  endif()
  if("branch" IN_LIST features)
    if(SENTENCE_REPORT_HARDENING_ARCHITECTURE STREQUAL "amd64")
      list(APPEND compile -fcf-protection)
    elseif(SENTENCE_REPORT_HARDENING_ARCHITECTURE STREQUAL "arm64")
      list(APPEND compile -mbranch-protection=standard)
    else()
      message(FATAL_ERROR "dpkg-buildflags gives ${SENTENCE_REPORT_HARDENING_ARCHITECTURE} branch "
                          "protection, which cmake/hardening.cmake has no flag for")
    endif()
  endif()
  # The compiler may build position-independent programs by itself
  # (Builtin), as Debian's gcc does on most CPUs.
  if(linking STREQUAL "dynamic")
    if("pie" IN_LIST features AND NOT "pie" IN_LIST SENTENCE_REPORT_HARDENING_BUILTIN)
      list(APPEND compile -fPIE)
      list(APPEND link -pie)
    elseif(NOT "pie" IN_LIST features AND "pie" IN_LIST SENTENCE_REPORT_HARDENING_BUILTIN)
      list(APPEND compile -fno-PIE)
      list(APPEND link -no-pie)
    endif()
  endif()
  if("relro" IN_LIST features)
    list(APPEND link LINKER:-z,relro)
  endif()
  if("bindnow" IN_LIST features)
    list(APPEND link LINKER:-z,now)
  endif()
  target_compile_options(${target} PRIVATE ${compile})
  target_link_options(${target} PRIVATE ${link})
endfunction()
