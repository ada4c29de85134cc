# The cross build for armhf: 32-bit ARM with hardware floating point
# (Raspberry Pi 2 and other ARMv7 boards). cmake/linux-cross.cmake does
# the rest.
set(SENTENCE_REPORT_DEBIAN_ARCH armhf)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
