# What every Linux cross build shares, included by its architecture's own
# toolchain file (cmake/linux-<Debian architecture>.cmake), which sets:
#   SENTENCE_REPORT_TRIPLET      the GNU triplet of Debian's cross compiler
#   CMAKE_SYSTEM_PROCESSOR       the CPU, as uname -m names it there
#   SENTENCE_REPORT_DEBIAN_ARCH  Debian's name for the architecture
#   SENTENCE_REPORT_MUSL_TRIPLET the folder of Debian's musl-dev for it
#   SENTENCE_REPORT_PACKAGE_SYSTEM the .tar.gz's name for the machine
#   SENTENCE_REPORT_QEMU         the qemu-user emulator that runs it
#   SENTENCE_REPORT_QEMU_CPU     the CPU qemu emulates: Debian's baseline
#                                for the architecture, or the oldest near it
# Debian's g++-<triplet> brings the compilers, binutils and glibc.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER "${SENTENCE_REPORT_TRIPLET}-gcc")
set(CMAKE_CXX_COMPILER "${SENTENCE_REPORT_TRIPLET}-g++")

set(CMAKE_FIND_ROOT_PATH "/usr/${SENTENCE_REPORT_TRIPLET}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program links statically, the tests' too, so that qemu-user runs
# it with nothing of the target's beside it (a dynamic one needs the
# target's loader and libraries, and qemu-i386 hangs after fork in one).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The emulator runs every program of the build here, on the CPU named; no
# binfmt handler is needed, nor registered.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/${SENTENCE_REPORT_QEMU}" -cpu
    "${SENTENCE_REPORT_QEMU_CPU}")
