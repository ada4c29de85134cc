# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# binutils' objcopy, readelf and objdump, which the build runs on the
# program: on Linux objcopy takes the compilers' version notes out of it
# after the link (src/), and program_as_linked reads it back (tests/).
# Each is a cache entry; a path given with -D takes its place.
#
# A cross build takes its toolchain's own, which CMake finds beside the
# cross compiler: the machine's binutils cannot read a foreign program.
# A native build finds binutils' own. With g++ and with clang alike the
# link is binutils' ld, and binutils' tools read all that it writes.
# CMake would hand clang LLVM's tools instead, and LLVM 14's do not serve:
# llvm-objcopy cannot rewrite a static glibc program (its .rela.plt has no
# symbol table), and llvm-objdump has no --disassemble=<symbol>.
if(CMAKE_CROSSCOMPILING)
  set(OBJCOPY "${CMAKE_OBJCOPY}" CACHE FILEPATH "objcopy for the target (the toolchain's)")
  set(READELF "${CMAKE_READELF}" CACHE FILEPATH "readelf for the target (the toolchain's)")
  set(OBJDUMP "${CMAKE_OBJDUMP}" CACHE FILEPATH "objdump for the target (the toolchain's)")
else()
  find_program(OBJCOPY objcopy DOC "binutils' objcopy (Debian: binutils)")
  find_program(READELF readelf DOC "binutils' readelf (Debian: binutils)")
  find_program(OBJDUMP objdump DOC "binutils' objdump (Debian: binutils)")
endif()
if(NOT WIN32 AND NOT OBJCOPY)
  message(FATAL_ERROR "binutils' objcopy was not found; the Linux program needs it (Debian: binutils)")
endif()
