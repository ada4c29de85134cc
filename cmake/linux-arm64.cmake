# The cross build for arm64: 64-bit ARM (ARM servers, Raspberry Pi 3 and later).
# cmake/linux-cross.cmake does the rest.
set(SENTENCE_REPORT_DEBIAN_ARCH arm64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
