# The cross build for mips64el: 64-bit little-endian MIPS.
# cmake/linux-cross.cmake does the rest.
set(SENTENCE_REPORT_DEBIAN_ARCH mips64el)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
