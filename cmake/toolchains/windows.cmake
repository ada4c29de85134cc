# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The cross build for Windows, windows-<cpu> of cmake/platforms/,
# with Debian's MinGW-w64 (g++-mingw-w64-<cpu>); its programs run here
# under wine (cmake/wine.cmake):
#   cmake --preset package-windows-x86
#   cmake -S . -B <build> --toolchain cmake/toolchains/windows.cmake -DSENTENCE_REPORT_PLATFORM=windows-x86
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")
set(CMAKE_SYSTEM_NAME Windows)
# The POSIX thread model: with the win32 one, GoogleTest lacks std::mutex.
sentence_report_cross_compilers("${SENTENCE_REPORT_PLATFORM_TRIPLET}-gcc-posix"
                                "${SENTENCE_REPORT_PLATFORM_TRIPLET}-g++-posix")
set(CMAKE_RC_COMPILER "${SENTENCE_REPORT_PLATFORM_TRIPLET}-windres")
# Every program links statically, the tests' too: on a bare Windows, and
# under wine, only system DLLs are there (-static-libgcc and
# -static-libstdc++ alone would still leave libwinpthread-1.dll to find).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
