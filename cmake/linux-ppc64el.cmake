# The cross build for ppc64el: 64-bit little-endian POWER.
# cmake/linux-cross.cmake does the rest.
set(SENTENCE_REPORT_DEBIAN_ARCH ppc64el)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
