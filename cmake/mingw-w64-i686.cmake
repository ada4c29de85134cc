# Cross build for 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686),
# run under wine (cmake/wine.cmake).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

# The POSIX thread model: with the win32 one, GoogleTest lacks std::mutex.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable carries its runtime, so that it starts on a bare Windows
# (and under wine) with only system DLLs beside it. -static-libgcc and
# -static-libstdc++ alone would still leave libwinpthread-1.dll to find.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# wine, which runs the programs here, is set up by cmake/wine.cmake.
