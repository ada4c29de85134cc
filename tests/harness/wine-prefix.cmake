# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Creates the wine prefix at build time. A fresh prefix needs 8 to 18
# seconds to start, more than test discovery should wait for, so it is made
# once before any test program runs under wine, of the platform's kind.
# Needs WINE, WINE_LAUNCHER and WINE_PACKAGES from cmake/wine.cmake. The
# sign that the wine given made it is the prefix's registry, which names
# its kind; a wine that answers its version query but cannot make that
# prefix stops the build here, saying so.
set(wine_prefix_stamp "${CMAKE_BINARY_DIR}/wine-prefix.stamp")
set(cannot_start "wine ('$0') answers --version but cannot make a ${SENTENCE_REPORT_PLATFORM_WINE_PREFIX} \
prefix here and start a Windows program in it; the ${SENTENCE_REPORT_PLATFORM} suite needs it \
(Debian: ${WINE_PACKAGES})")
set(make_prefix "\"$0\" wineboot -i && wineserver -w \
&& grep -qx \"#arch=$WINEARCH\" \"$WINEPREFIX/system.reg\"")
add_custom_command(
  OUTPUT "${wine_prefix_stamp}"
  COMMAND ${WINE_LAUNCHER}
          sh -c "${make_prefix} || { echo \"${cannot_start}\" >&2; exit 1; }" "${WINE}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${wine_prefix_stamp}"
  COMMENT "Creating the wine prefix"
  VERBATIM)
add_custom_target(wine_prefix DEPENDS "${wine_prefix_stamp}")
