# mips64el: 64-bit little-endian MIPS.
set(SENTENCE_REPORT_DEBIAN_ARCH mips64el)
set(SENTENCE_REPORT_TRIPLET mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(SENTENCE_REPORT_MUSL_TRIPLET mips64el-linux-musl)
set(SENTENCE_REPORT_PACKAGE_SYSTEM linux-mips64el)
set(SENTENCE_REPORT_QEMU qemu-mips64el)
# MIPS64 release 2, Debian's baseline.
set(SENTENCE_REPORT_QEMU_CPU MIPS64R2-generic)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
