# i386: 32-bit x86.
set(SENTENCE_REPORT_DEBIAN_ARCH i386)
set(SENTENCE_REPORT_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SENTENCE_REPORT_MUSL_TRIPLET i386-linux-musl)
set(SENTENCE_REPORT_PACKAGE_SYSTEM linux-i686)
set(SENTENCE_REPORT_QEMU qemu-i386)
# An i686 (P6) with MMX, the oldest that qemu has of Debian's baseline, the i686.
set(SENTENCE_REPORT_QEMU_CPU pentium2)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
