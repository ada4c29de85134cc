# Every Linux architecture besides amd64 that sentence-report is built
# for, a row each:
#   Debian's name for it
#   the GNU triplet of Debian's cross compiler, g++-<triplet>
#   the CPU, as uname -m names it there (CMAKE_SYSTEM_PROCESSOR)
#   the folder of Debian's musl-dev:<architecture>, below /usr/lib
#   the machine, as the .tar.gz's name gives it
#   the qemu-user emulator that runs its programs here
#   the CPU qemu emulates: Debian's baseline for the architecture, or the
#   nearest that qemu has, as the comment says
# cmake/linux-cross.cmake reads it, and .ci/architectures.
set(sentence_report_linux_architectures
  "arm64 aarch64-linux-gnu aarch64 aarch64-linux-musl aarch64 qemu-aarch64 cortex-a53" # ARMv8.0-A, the baseline
  "armel arm-linux-gnueabi arm arm-linux-musleabi armel qemu-arm arm926" # ARMv5TE, the baseline
  "armhf arm-linux-gnueabihf arm arm-linux-musleabihf armhf qemu-arm cortex-a8" # ARMv7-A with VFPv3; the baseline is ARMv7-A with VFPv3-D16
  "i386 i686-linux-gnu i686 i386-linux-musl i686 qemu-i386 pentium2" # an i686, the baseline; qemu has none older
  "mips64el mips64el-linux-gnuabi64 mips64 mips64el-linux-musl mips64el qemu-mips64el MIPS64R2-generic" # MIPS64 release 2, the baseline
  "ppc64el powerpc64le-linux-gnu ppc64le powerpc64le-linux-musl ppc64le qemu-ppc64le power8" # POWER8, the baseline
  "riscv64 riscv64-linux-gnu riscv64 riscv64-linux-musl riscv64 qemu-riscv64 rv64" # RV64GC, the baseline
  "s390x s390x-linux-gnu s390x s390x-linux-musl s390x qemu-s390x qemu" # qemu's own: it cannot emulate the baseline, the z196
)
