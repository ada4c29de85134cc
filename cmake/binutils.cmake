# binutils' objcopy, readelf and objdump, which the build runs on the Linux
# program: objcopy takes the compilers' version notes out of it after the
# link (src/), and program_as_linked reads it back (tests/). With g++ and
# with clang alike the link is binutils' ld, and binutils' tools read all
# that it writes. CMake would hand clang LLVM's tools instead, and LLVM
# 14's do not serve: llvm-objcopy cannot rewrite a static glibc program
# (its .rela.plt has no symbol table), and llvm-objdump has no
# --disassemble=<symbol>. Each is a cache entry; a path given with -D
# takes its place. The Windows build uses its toolchain's own.
if(NOT WIN32)
  find_program(OBJCOPY objcopy DOC "binutils' objcopy (Debian: binutils)")
  find_program(READELF readelf DOC "binutils' readelf (Debian: binutils)")
  find_program(OBJDUMP objdump DOC "binutils' objdump (Debian: binutils)")
  if(NOT OBJCOPY)
    message(FATAL_ERROR "binutils' objcopy was not found; the Linux program needs it (Debian: binutils)")
  endif()
endif()
