# The cross build for s390x: 64-bit IBM Z, big-endian.
# cmake/linux-cross.cmake does the rest.
set(SENTENCE_REPORT_DEBIAN_ARCH s390x)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
