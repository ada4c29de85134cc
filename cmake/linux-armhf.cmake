# armhf: 32-bit ARM with hardware floating point (Raspberry Pi 2, ARMv7 boards).
set(SENTENCE_REPORT_DEBIAN_ARCH armhf)
set(SENTENCE_REPORT_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(SENTENCE_REPORT_MUSL_TRIPLET arm-linux-musleabihf)
set(SENTENCE_REPORT_PACKAGE_SYSTEM linux-armhf)
set(SENTENCE_REPORT_QEMU qemu-arm)
# ARMv7-A with VFPv3, the oldest that qemu has of Debian's baseline (ARMv7-A, VFPv3-D16).
set(SENTENCE_REPORT_QEMU_CPU cortex-a8)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
