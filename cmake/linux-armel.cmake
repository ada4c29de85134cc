# armel: 32-bit ARM, soft float (older ARM boards).
set(SENTENCE_REPORT_DEBIAN_ARCH armel)
set(SENTENCE_REPORT_TRIPLET arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(SENTENCE_REPORT_MUSL_TRIPLET arm-linux-musleabi)
set(SENTENCE_REPORT_PACKAGE_SYSTEM linux-armel)
set(SENTENCE_REPORT_QEMU qemu-arm)
# ARMv5TE, Debian's baseline.
set(SENTENCE_REPORT_QEMU_CPU arm926)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
