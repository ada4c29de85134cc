# arm64: 64-bit ARM (ARM servers, Raspberry Pi 3 and later).
set(SENTENCE_REPORT_DEBIAN_ARCH arm64)
set(SENTENCE_REPORT_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SENTENCE_REPORT_MUSL_TRIPLET aarch64-linux-musl)
set(SENTENCE_REPORT_PACKAGE_SYSTEM linux-aarch64)
set(SENTENCE_REPORT_QEMU qemu-aarch64)
# ARMv8.0-A, Debian's baseline.
set(SENTENCE_REPORT_QEMU_CPU cortex-a53)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
