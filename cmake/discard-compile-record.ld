/* SPDX-FileCopyrightText: 2026 the sentence-report developers */
/* SPDX-License-Identifier: MIT */

/* Added to ld's own linker script (INSERT): the options that gcc records
   in each of the program's objects (-frecord-gcc-switches) stay out of
   the program, as if they had never been recorded. src/CMakeLists.txt. */
SECTIONS
{
  /DISCARD/ : { *(.GCC.command.line) }
}
INSERT AFTER .comment;
