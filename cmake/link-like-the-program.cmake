# Defines sentence_report_link_like_the_program(target [C_LIBRARY link]),
# which builds a target as the program is built, against the same C
# library, so that what it does is what the program would do. link is
# SENTENCE_REPORT_LINK (musl, glibc-static, glibc-shared or default)
# unless given; the program's memcheck twin gives default, the shared C
# library, with the program's compile flags all the same. Needs
# SENTENCE_REPORT_LINK and, for musl, SENTENCE_REPORT_MUSL_SPECS.
# cmake/c-library.cmake sets both; cmake/musl-probe uses it to try musl.

function(sentence_report_link_like_the_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" C_LIBRARY "")
  if(NOT arg_C_LIBRARY)
    set(arg_C_LIBRARY "${SENTENCE_REPORT_LINK}")
  endif()
  if(NOT WIN32)
    # As Debian's default flags give it, a guard on the stack of every
    # function with a local array, as main's buffers are; musl and glibc
    # provide its failure routine. MinGW's libssp would seed the guard
    # through ADVAPI32.dll, one more library to load at every start, so
    # Windows goes without.
    target_compile_options(${target} PRIVATE -fstack-protector-strong)
  endif()
  if(SENTENCE_REPORT_LINK STREQUAL "musl")
    # musl has no C++ library, so the program is C++ only to its compiler.
    # -nostdinc++ leaves only the C library's headers to include; without
    # exceptions and RTTI, and linked by the C driver, nothing of the C++
    # runtime is needed or linked.
    if(arg_C_LIBRARY STREQUAL "musl")
      target_compile_options(${target} PRIVATE "-specs=${SENTENCE_REPORT_MUSL_SPECS}")
      target_link_options(${target} PRIVATE "-specs=${SENTENCE_REPORT_MUSL_SPECS}" -static)
    endif()
    target_compile_options(${target} PRIVATE -nostdinc++ -fno-exceptions -fno-rtti)
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE C)
    # CMake would still name the C++ library on the C link of C++ objects.
    # Left out, anything that needs it (operator new, say) fails to link.
    # This touches only C links in the caller's directory: a C++ link adds
    # its own library itself.
    set(CMAKE_CXX_IMPLICIT_LINK_LIBRARIES "" PARENT_SCOPE)
  endif()
  if(arg_C_LIBRARY STREQUAL "glibc-static")
    target_link_options(${target} PRIVATE -static)
  elseif(arg_C_LIBRARY STREQUAL "glibc-shared")
    # Linked against the shared glibc as Debian hardens its own programs
    # (dpkg-buildflags, hardening=+all): the checked variants of the C
    # library's functions where a size is known, and every symbol bound at
    # the start, so that the relocations can be made read-only.
    target_compile_definitions(${target} PRIVATE _FORTIFY_SOURCE=2)
    target_link_options(${target} PRIVATE LINKER:-z,relro LINKER:-z,now)
  endif()
endfunction()
