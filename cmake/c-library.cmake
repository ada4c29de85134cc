# The C library the program is linked with. Nearly all of the program's
# run is process start-up, so it is linked statically, against musl where
# musl is found: musl starts a static program in a few hundred
# instructions, glibc in some forty thousand. Elsewhere it links glibc
# statically, or the shared C library where no static one exists. Builds
# with the sanitizers link the shared glibc, which their runtimes need,
# and a cross build keeps its toolchain's own choice.
#
# Sets SENTENCE_REPORT_LINK to musl, glibc-static or default, and defines
# sentence_report_link_like_the_program(target). Needs the C and C++
# compilers and SENTENCE_REPORT_INSTRUMENTED.

set(SENTENCE_REPORT_C_LIBRARY auto CACHE STRING
    "The C library the program links statically: auto (musl where found), musl or glibc")
set_property(CACHE SENTENCE_REPORT_C_LIBRARY PROPERTY STRINGS auto musl glibc)
if(NOT SENTENCE_REPORT_C_LIBRARY MATCHES "^(auto|musl|glibc)$")
  message(FATAL_ERROR "SENTENCE_REPORT_C_LIBRARY is ${SENTENCE_REPORT_C_LIBRARY}: "
                      "it must be auto, musl or glibc")
endif()

include(CheckCSourceCompiles)
include(CheckCXXSourceCompiles)

# Debian's musl-tools: musl-gcc is gcc with this specs file, which points
# the compiler at musl's headers and the linker at musl's start files and
# libc.a.
function(_sentence_report_find_musl)
  find_file(SENTENCE_REPORT_MUSL_SPECS musl-gcc.specs
    PATHS "/usr/lib/${CMAKE_SYSTEM_PROCESSOR}-linux-musl" /usr/local/musl/lib /usr/lib/musl/lib
    NO_DEFAULT_PATH)
  set(usable OFF)
  if(SENTENCE_REPORT_MUSL_SPECS AND CMAKE_C_COMPILER_ID STREQUAL "GNU"
     AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(CMAKE_REQUIRED_FLAGS "-specs=${SENTENCE_REPORT_MUSL_SPECS}")
    set(CMAKE_REQUIRED_LINK_OPTIONS -static)
    check_c_source_compiles("#include <stdio.h>\nint main(void) { return puts(\"\") < 0; }"
                            SENTENCE_REPORT_CAN_LINK_MUSL)
    set(usable ${SENTENCE_REPORT_CAN_LINK_MUSL})
  endif()
  set(musl_usable ${usable} PARENT_SCOPE)
endfunction()

function(_sentence_report_can_link_static)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  check_cxx_source_compiles("#include <cstdio>\nint main() { return std::puts(\"\") < 0; }"
                            SENTENCE_REPORT_CAN_LINK_STATIC)
  set(static_usable ${SENTENCE_REPORT_CAN_LINK_STATIC} PARENT_SCOPE)
endfunction()

if(CMAKE_CROSSCOMPILING)
  set(SENTENCE_REPORT_LINK default)
  message(STATUS "sentence-report links as the toolchain file sets for ${CMAKE_SYSTEM_NAME}")
elseif(SENTENCE_REPORT_INSTRUMENTED)
  if(SENTENCE_REPORT_C_LIBRARY STREQUAL "musl")
    message(FATAL_ERROR "The sanitizers need glibc: SENTENCE_REPORT_C_LIBRARY cannot be musl")
  endif()
  set(SENTENCE_REPORT_LINK default)
  message(STATUS "sentence-report links the shared glibc, as the sanitizers need")
else()
  set(musl_usable OFF)
  if(NOT SENTENCE_REPORT_C_LIBRARY STREQUAL "glibc")
    _sentence_report_find_musl()
  endif()
  if(musl_usable)
    set(SENTENCE_REPORT_LINK musl)
    message(STATUS "sentence-report links statically against musl (${SENTENCE_REPORT_MUSL_SPECS})")
  elseif(SENTENCE_REPORT_C_LIBRARY STREQUAL "musl")
    message(FATAL_ERROR "SENTENCE_REPORT_C_LIBRARY is musl, but musl-gcc.specs was not found or "
                        "does not link with gcc (Debian: musl-tools)")
  else()
    _sentence_report_can_link_static()
    if(static_usable)
      set(SENTENCE_REPORT_LINK glibc-static)
      message(STATUS "sentence-report links statically against glibc")
    else()
      set(SENTENCE_REPORT_LINK default)
      message(STATUS "sentence-report links the shared C library: no static one was found")
    endif()
  endif()
endif()

# Builds target as the program is built, against the same C library, so
# that what it prints is what the program would print.
function(sentence_report_link_like_the_program target)
  if(SENTENCE_REPORT_LINK STREQUAL "musl")
    # musl has no C++ library, so the program is C++ only to its compiler.
    # -nostdinc++ leaves only the C library's headers to include; without
    # exceptions and RTTI, and linked by the C driver, nothing of the C++
    # runtime is needed or linked.
    target_compile_options(${target} PRIVATE
      "-specs=${SENTENCE_REPORT_MUSL_SPECS}" -nostdinc++ -fno-exceptions -fno-rtti)
    target_link_options(${target} PRIVATE "-specs=${SENTENCE_REPORT_MUSL_SPECS}" -static)
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE C)
    # CMake would still name the C++ library on the C link of C++ objects.
    # Left out, anything that needs it (operator new, say) fails to link.
    # This touches only C links in the caller's directory: a C++ link adds
    # its own library itself.
    set(CMAKE_CXX_IMPLICIT_LINK_LIBRARIES "" PARENT_SCOPE)
  elseif(SENTENCE_REPORT_LINK STREQUAL "glibc-static")
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
