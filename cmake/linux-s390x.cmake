# s390x: 64-bit IBM Z, big-endian.
set(SENTENCE_REPORT_DEBIAN_ARCH s390x)
set(SENTENCE_REPORT_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(SENTENCE_REPORT_MUSL_TRIPLET s390x-linux-musl)
set(SENTENCE_REPORT_PACKAGE_SYSTEM linux-s390x)
set(SENTENCE_REPORT_QEMU qemu-s390x)
# qemu's own model: qemu cannot emulate Debian's baseline, the z196, whose features its emulation lacks.
set(SENTENCE_REPORT_QEMU_CPU qemu)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
