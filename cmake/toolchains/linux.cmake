# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The cross build for Linux on another CPU, linux-<architecture> of
# cmake/platforms/, with Debian's cross compilers, g++-<triplet>, which
# bring binutils and glibc, and the platform's qemu-user emulator:
#   cmake --preset package-linux-arm64
#   cmake -S . -B <build> --toolchain cmake/toolchains/linux.cmake -DSENTENCE_REPORT_PLATFORM=linux-arm64
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")
set(CMAKE_SYSTEM_NAME Linux)
sentence_report_cross_compilers("${SENTENCE_REPORT_PLATFORM_TRIPLET}-gcc"
                                "${SENTENCE_REPORT_PLATFORM_TRIPLET}-g++")

# The emulator runs every program of the build here, on the CPU of the
# tables (releases.txt, for this machine's release); no binfmt handler is
# needed, nor registered. A library preloaded for the build's own tools,
# as faketime's is when reprotest varies the clock, is kept out of qemu:
# it opens files as qemu starts, and where standard output is closed it
# would take that descriptor, and the program's writes would go to its
# file. Where the emulator is missing, the suite cannot run, and says why
# (tests/CMakeLists.txt).
#
# Where the platform links glibc (releases.txt), the program links the
# shared glibc (cmake/c-library.cmake), and so do the tests
# (tests/CMakeLists.txt): qemu finds the loader and libraries below the
# cross toolchain's root, /usr/<triplet>, where Debian's cross packages of
# glibc put them. For a 64-bit CPU qemu also reserves 8 GiB of the guest's
# addresses, as it reserves all 4 GiB by itself for a 32-bit one. Without
# that, Debian 13's qemu-mips64el puts a position-independent program's
# heap where brk cannot grow it. glibc's malloc then falls back to mmap,
# and leaves errno at ENOMEM, as under no kernel.
if(SENTENCE_REPORT_PLATFORM_C_LIBRARY STREQUAL "glibc")
  set(_sentence_report_libraries -L "/usr/${SENTENCE_REPORT_PLATFORM_TRIPLET}")
  if(SENTENCE_REPORT_PLATFORM_BITS EQUAL 64)
    list(APPEND _sentence_report_libraries -R 0x200000000)
  endif()
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env -u LD_PRELOAD
    "/usr/bin/${SENTENCE_REPORT_PLATFORM_EMULATOR}" -cpu "${SENTENCE_REPORT_PLATFORM_QEMU_CPU}"
    ${_sentence_report_libraries})
