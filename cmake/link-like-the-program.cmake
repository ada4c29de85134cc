# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Defines sentence_report_link_like_the_program(target [C_LIBRARY link]),
# which builds a target as the program is built, against the same C
# library, so that what it does is what the program would do. link is
# SENTENCE_REPORT_LINK (musl, glibc-static, glibc-shared or default)
# unless given. The program's memcheck twin gives default, the shared C
# library, with the program's compile flags all the same. Needs
# SENTENCE_REPORT_LINK and, for musl, SENTENCE_REPORT_MUSL_SPECS.
# cmake/c-library.cmake sets both; cmake/musl-probe uses it to try musl.
# The hardening it takes is cmake/hardening.cmake's.

include("${CMAKE_CURRENT_LIST_DIR}/hardening.cmake")

function(sentence_report_link_like_the_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" C_LIBRARY "")
  if(NOT arg_C_LIBRARY)
    set(arg_C_LIBRARY "${SENTENCE_REPORT_LINK}")
  endif()
  # Hardened as Debian hardens a program for the CPU (cmake/hardening.cmake);
  # Windows keeps the protections of its own loader (src/CMakeLists.txt).
  if(NOT WIN32)
    if(arg_C_LIBRARY MATCHES "^(musl|glibc-static)$")
      sentence_report_harden(${target} static)
    else()
      sentence_report_harden(${target} dynamic)
    endif()
  endif()
  if(SENTENCE_REPORT_LINK STREQUAL "musl")
    # musl has no C++ library, so the program is C++ only to its compiler.
    # -nostdinc++ leaves only the C library's headers to include; without
    # exceptions and RTTI, and linked by the C driver, nothing of the C++
    # runtime is needed or linked.
    if(arg_C_LIBRARY STREQUAL "musl")
      target_compile_options(${target} PRIVATE "-specs=${SENTENCE_REPORT_MUSL_SPECS}")
      target_link_options(${target} PRIVATE "-specs=${SENTENCE_REPORT_MUSL_SPECS}" -static)
    endif()
    target_compile_options(${target} PRIVATE -nostdinc++ -fno-exceptions -fno-rtti)
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE C)
    # CMake would still name the C++ library on the C link of C++ objects.
    # Left out, anything that needs it (operator new, say) fails to link.
    # This touches only C links in the caller's directory: a C++ link adds
    # its own library itself.
    set(CMAKE_CXX_IMPLICIT_LINK_LIBRARIES "" PARENT_SCOPE)
  endif()
  if(arg_C_LIBRARY STREQUAL "glibc-static")
    target_link_options(${target} PRIVATE -static)
  elseif(arg_C_LIBRARY STREQUAL "glibc-shared")
    # The compiler's own runtime is linked in statically, so that the
    # program needs of the system the C library alone, which its .deb
    # depends on: some toolchains (sparc64's) would otherwise make it need
    # libstdc++ and libgcc_s too, though it calls nothing of theirs.
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
