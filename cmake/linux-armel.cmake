# The cross build for armel: 32-bit ARM with soft float (older ARM boards).
# cmake/linux-cross.cmake does the rest.
set(SENTENCE_REPORT_DEBIAN_ARCH armel)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
