#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Reads the built program as the linker left it and checks what the build
# asks of the link, which no run of the program can show.
#   Linux:   bash program_as_linked.sh elf <binutils package> <format> <program>
#              static|dynamic <features> <readelf> <objdump> <main.o>
#     static: no program interpreter and no shared library; and always no
#     .comment section and no record of the compiler's options
#     (.GCC.command.line). Then what the hardening features given (parted
#     by commas, as cmake/hardening.cmake gives them for the CPU) ask that
#     can be read off the program: for stackprotector or
#     stackprotectorstrong, the stack guard in main, a call from main to
#     __stack_chk_fail (on i386 its local alias __stack_chk_fail_local), as
#     the relocations of main's object name it (in the program, a call
#     through the global offset table, as on mips64el, names no symbol);
#     and where it is dynamic, for pie a position-independent program, for
#     relro its read-only segment, for bindnow every symbol bound at the
#     start, for fortify a checked function of the C library's.
#   Windows: bash program_as_linked.sh pe <binutils package> <format> <program> <objdump>
#     a console program that imports only KERNEL32.dll and msvcrt.dll,
#     loaded at a random base (a high-entropy one where it is 64-bit), its
#     data never executed, terminal-server aware.
# format is the program's file format as objdump names it (elf64-x86-64,
# pei-i386 ...), or empty for any ELF; the binutils package is the Debian
# package of the tools given, named where one cannot be used.
#
# A check that something is absent counts only once the tool has shown
# that it read this file. objdump names the file and its format, and
# readelf's header gives the entry point that objdump gives. objdump reads
# each file in its own folder, by its bare name, which it shows as it is.
# A path it would show otherwise (a tab as ^I).
set -u
# shellcheck source=tests/harness/require_tool.sh
source "$(dirname "$0")/../harness/require_tool.sh"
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

# run <binutils package> <tool> <arguments...>: the tool's whole output,
# read whole before any grep. Called as output=$(run ...) || exit: a tool
# that cannot be used ends the test as one that cannot run, a failing one
# fails it.
run() {
  local package=$1 output
  shift
  require_tool "$1" "$package" >&2
  output=$("$@" 2>&1) || { echo "FAILED: $*: $output" >&2; exit 1; }
  printf '%s' "$output"
}

# run_on <file> <binutils package> <tool> <arguments...>: run, with the
# file given last by its bare name, in its folder.
run_on() {
  local file=$1
  shift
  (cd "$(dirname "$file")" && run "$@" "./${file##*/}")
}

# read_this_file <what> <file> <format> <output>: the sign that objdump
# read the file, the line that names it and its format; with no format
# given, any ELF. Without it, the test fails at once, saying what it got.
read_this_file() {
  local what=$1 file=./${2##*/} format=$3 output=$4 line
  while IFS= read -r line; do
    if [[ -n $format && $line == "$file:     file format $format" ]] ||
      [[ -z $format && $line == "$file:     file format elf"* ]]; then
      echo "ok: $what names $file and its format, ${format:-an ELF one}"
      return
    fi
  done <<<"$output"
  echo "FAILED: $what does not name $file as of the format ${format:-ELF}; it printed:"
  printf '%s\n' "$output"
  exit 1
}

# The address that a line "<label> 0x<hex>" of the output gives, without
# leading zeros, or nothing.
address() {
  local hex
  hex=$(sed -n "s/^[[:space:]]*$1[[:space:]]*0x\([0-9a-fA-F]*\)$/\1/p" <<<"$2")
  [[ -n $hex ]] && printf '0x%x' $((16#$hex))
}

check_elf() {
  local package=$1 format=$2 program=$3 linking=$4 features=,$5, readelf=$6 objdump=$7 object=$8
  local file_header elf main start entry
  file_header=$(run_on "$program" "$package" "$objdump" --file-headers) || exit
  read_this_file "objdump --file-headers" "$program" "$format" "$file_header"
  elf=$(run "$package" "$readelf" --file-header --program-headers --section-headers --dynamic \
    --dyn-syms --wide "$program") || exit
  start=$(address "start address" "$file_header")
  entry=$(address "Entry point address:" "$elf")
  if [[ -z $start || $start != "$entry" ]]; then
    echo "FAILED: readelf did not read $program: objdump gives its start address as" \
      "'${start:-none}', readelf its entry point as '${entry:-none}'; readelf printed:"
    printf '%s\n' "$elf"
    exit 1
  fi
  echo "ok: readelf read $program: its entry point is objdump's start address"
  check "readelf lists the program headers" has '^Program Headers:$' "$elf"
  check "readelf lists the section headers" has '^Section Headers:$' "$elf"
  check "readelf reads the dynamic section, or finds none" \
    has '^(There is no dynamic section in this file\.|Dynamic section at offset )' "$elf"
  if [[ $linking == static ]]; then
    check "no program interpreter" lacks '\bINTERP\b' "$elf"
    check "no shared library needed" lacks '\(NEEDED\)' "$elf"
  fi
  check "no .comment section" lacks '\] \.comment ' "$elf"
  check "no record of the compiler's options" lacks '\] \.GCC\.command\.line ' "$elf"
  if [[ $linking == dynamic ]]; then
    if [[ $features == *,pie,* ]]; then
      check "position-independent (pie)" has '^  Type: +DYN ' "$elf"
    fi
    if [[ $features == *,relro,* ]]; then
      check "a segment made read-only after relocation (relro)" has '^  GNU_RELRO ' "$elf"
    fi
    if [[ $features == *,bindnow,* ]]; then
      check "every symbol bound at the start (bindnow)" has '\((FLAGS|FLAGS_1)\) .*\b(BIND_NOW|NOW)\b' "$elf"
    fi
    if [[ $features == *,fortify,* ]]; then
      check "a checked function of the C library (fortify)" has ' __[a-z]+_chk(@|$)' "$elf"
    fi
  fi

  # 64-bit PowerPC's older ABI (ppc64, big-endian) names a function's
  # code .main, and main its descriptor, which holds no code.
  main=$(run_on "$object" "$package" "$objdump" --disassemble=main --reloc) || exit
  if [[ $main != *"<main>:"* ]]; then
    main=$(run_on "$object" "$package" "$objdump" --disassemble=.main --reloc) || exit
  fi
  read_this_file "objdump --disassemble=main" "$object" "$format" "$main"
  check "main has a disassembly" has '<\.?main>:' "$main"
  if [[ $features == *,stackprotector,* || $features == *,stackprotectorstrong,* ]]; then
    check "main has the stack guard" \
      has 'R_[A-Z0-9_]+[[:space:]]+__stack_chk_fail(_local)?([+-]0x[0-9a-f]+)?$' "$main"
  fi
}

check_pe() {
  local package=$1 format=$2 program=$3 objdump=$4
  local headers imports dll characteristics
  headers=$(run_on "$program" "$package" "$objdump" --private-headers) || exit
  read_this_file "objdump --private-headers" "$program" "$format" "$headers"
  check "a console program" has 'Subsystem[[:space:]]+0+3[[:space:]]+\(Windows CUI\)' "$headers"
  imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
  check "imports some DLL" test -n "$imports"
  while read -r dll; do
    [[ -n $dll ]] || continue
    check "imports $dll, a system DLL" has '^(KERNEL32|msvcrt)\.dll$' "$dll"
  done <<<"$imports"
  characteristics=(DYNAMIC_BASE NX_COMPAT TERMINAL_SERVICE_AWARE)
  [[ $format == pei-x86-64 ]] && characteristics+=(HIGH_ENTROPY_VA)
  for characteristic in "${characteristics[@]}"; do
    check "$characteristic" has "^[[:space:]]+$characteristic\$" "$headers"
  done
}

case ${1:-} in
  elf) check_elf "$2" "$3" "$4" "$5" "$6" "$7" "$8" "$9" ;;
  pe) check_pe "$2" "$3" "$4" "$5" ;;
  *)
    echo "usage: program_as_linked.sh elf <binutils package> <format> <program> static|dynamic" \
      "<features> <readelf> <objdump> <main.o>" >&2
    echo "       program_as_linked.sh pe <binutils package> <format> <program> <objdump>" >&2
    exit 2
    ;;
esac
exit "$failed"
