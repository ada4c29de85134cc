# riscv64: 64-bit RISC-V.
set(SENTENCE_REPORT_DEBIAN_ARCH riscv64)
set(SENTENCE_REPORT_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(SENTENCE_REPORT_MUSL_TRIPLET riscv64-linux-musl)
set(SENTENCE_REPORT_PACKAGE_SYSTEM linux-riscv64)
set(SENTENCE_REPORT_QEMU qemu-riscv64)
# qemu's generic RV64GC, Debian's baseline (rv64gc).
set(SENTENCE_REPORT_QEMU_CPU rv64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
