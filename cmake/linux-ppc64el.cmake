# ppc64el: 64-bit little-endian POWER.
set(SENTENCE_REPORT_DEBIAN_ARCH ppc64el)
set(SENTENCE_REPORT_TRIPLET powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(SENTENCE_REPORT_MUSL_TRIPLET powerpc64le-linux-musl)
set(SENTENCE_REPORT_PACKAGE_SYSTEM linux-ppc64le)
set(SENTENCE_REPORT_QEMU qemu-ppc64le)
# POWER8, Debian's baseline.
set(SENTENCE_REPORT_QEMU_CPU power8)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
