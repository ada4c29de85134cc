# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# A copy of a text file with CR LF line ends, as Windows' own text files
# have them, and as the program writes its report there: the .zip's
# documents (cmake/packaging.cmake).
#   cmake -DIN=<file> -DOUT=<copy> -P crlf.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}.new" "${text}")
file(RENAME "${OUT}.new" "${OUT}")
