# The cross build for riscv64: 64-bit RISC-V.
# cmake/linux-cross.cmake does the rest.
set(SENTENCE_REPORT_DEBIAN_ARCH riscv64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
