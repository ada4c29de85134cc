# The cross build for i386: 32-bit x86.
# cmake/linux-cross.cmake does the rest.
set(SENTENCE_REPORT_DEBIAN_ARCH i386)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
