# Creates the wine prefix at build time. A fresh prefix needs 8 to 18
# seconds to start, more than test discovery should wait for, so it is made
# once before any test program runs under wine. Needs WINE_LAUNCHER from
# the toolchain file.
set(wine_prefix_stamp "${CMAKE_BINARY_DIR}/wine-prefix.stamp")
add_custom_command(
  OUTPUT "${wine_prefix_stamp}"
  COMMAND ${WINE_LAUNCHER} wineboot -i
  COMMAND ${WINE_LAUNCHER} wineserver -w
  COMMAND "${CMAKE_COMMAND}" -E touch "${wine_prefix_stamp}"
  COMMENT "Creating the wine prefix"
  VERBATIM)
add_custom_target(wine_prefix DEPENDS "${wine_prefix_stamp}")
