# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The Windows build runs its programs here under wine. Every command that
# needs wine runs under WINE_LAUNCHER, which sets wine up in the build tree
# (tests/harness/under_wine.sh). Its prefix is of the platform's own kind
# (its prefix in cmake/platforms/windows.txt: win32 or win64). The Windows
# programs run under wine itself, as the build's emulator: WINE, found on
# PATH or given with -DWINE=<path>, with the wineboot and wineserver
# beside it. Read by
# the top-level CMakeLists.txt in a Windows cross build, before any target
# is made, as each target takes its emulator when it is made. Sets
# WINE_PACKAGES, the Debian packages of the wine this platform needs.
set(WINE_PACKAGES "wine, ${SENTENCE_REPORT_PLATFORM_EMULATOR_PACKAGE}")
find_program(WINE wine DOC "wine, which runs the Windows programs here (Debian: ${WINE_PACKAGES})")
set(WINE_LAUNCHER bash "${PROJECT_SOURCE_DIR}/tests/harness/under_wine.sh" "${PROJECT_BINARY_DIR}" "${WINE}"
    "${SENTENCE_REPORT_PLATFORM_WINE_PREFIX}")
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_LAUNCHER} "${WINE}")
