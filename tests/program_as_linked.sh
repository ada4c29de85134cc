#!/usr/bin/env bash
# Reads the built program as the linker left it and checks what the build
# asks of the link, which no run of the program can show.
#   Linux:   bash program_as_linked.sh elf <program> static|dynamic <readelf> <objdump> <main.o>
#     static: no program interpreter and no shared library; and always no
#     .comment section, and the stack guard in main: a call from main to
#     __stack_chk_fail (on i386 its local alias __stack_chk_fail_local),
#     as the relocations of main's object name it. (In the program, a call
#     through the global offset table, as on mips64el, names no symbol.)
#   Windows: bash program_as_linked.sh pe <program> <objdump>
#     a PE32 console program that imports only KERNEL32.dll and msvcrt.dll,
#     loaded at a random base, its data never executed, terminal-server aware.
set -u
# shellcheck source=tests/require_tool.sh
source "$(dirname "$0")/require_tool.sh"
# binutils words its output in the user's language.
export LC_ALL=C

failed=0
check() {  # check <what> <condition...>
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failed=1
  fi
}
# shellcheck disable=SC2317 # called through check
has() { grep -Eq -- "$1" <<<"$2"; }
# shellcheck disable=SC2317 # called through check
lacks() { ! grep -Eq -- "$1" <<<"$2"; }

# run <tool> <arguments...>: the tool's whole output, read whole before
# any grep. Called as output=$(run ...) || exit: a tool that cannot be
# used ends the test as one that cannot run, a failing one fails it.
run() {
  local output
  require_tool "$1" "$binutils" >&2
  output=$("$@" 2>&1) || { echo "FAILED: $*: $output" >&2; exit 1; }
  printf '%s' "$output"
}

# The Debian package of the binutils that read the program.
binutils=binutils

check_elf() {
  local program=$1 linking=$2 readelf=$3 objdump=$4 object=$5
  local segments dynamic sections main
  segments=$(run "$readelf" --program-headers --wide "$program") || exit
  dynamic=$(run "$readelf" --dynamic --wide "$program") || exit
  sections=$(run "$readelf" --section-headers --wide "$program") || exit
  main=$(run "$objdump" --disassemble=main --reloc "$object") || exit
  if [[ $linking == static ]]; then
    check "no program interpreter" lacks '\bINTERP\b' "$segments"
    check "no shared library needed" lacks '\(NEEDED\)' "$dynamic"
  fi
  check "no .comment section" lacks '\] \.comment ' "$sections"
  check "main has a disassembly" has '<main>:' "$main"
  check "main has the stack guard" has 'R_[A-Z0-9_]+[[:space:]]+__stack_chk_fail(_local)?([+-]0x[0-9a-f]+)?$' "$main"
}

check_pe() {
  local program=$1 objdump=$2
  local headers imports dll
  binutils="binutils-mingw-w64-i686"
  headers=$(run "$objdump" --private-headers "$program") || exit
  check "a PE32 program for Intel 80386" has 'file format pei-i386' "$headers"
  check "a console program" has 'Subsystem[[:space:]]+0+3[[:space:]]+\(Windows CUI\)' "$headers"
  imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
  check "imports some DLL" test -n "$imports"
  while read -r dll; do
    [[ -n $dll ]] || continue
    check "imports $dll, a system DLL" has '^(KERNEL32|msvcrt)\.dll$' "$dll"
  done <<<"$imports"
  for characteristic in DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE; do
    check "$characteristic" has "^[[:space:]]+$characteristic\$" "$headers"
  done
}

case $1 in
  elf) check_elf "$2" "$3" "$4" "$5" "$6" ;;
  pe) check_pe "$2" "$3" ;;
  *)
    echo "usage: program_as_linked.sh elf <program> static|dynamic <readelf> <objdump> <main.o>" >&2
    echo "       program_as_linked.sh pe <program> <objdump>" >&2
    exit 2
    ;;
esac
exit "$failed"
