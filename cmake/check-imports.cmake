# Checks that a Windows executable is a 32-bit console program that imports
# only the Windows system DLLs, so that it runs with nothing beside it.
#   cmake -DOBJDUMP=<objdump> -DEXECUTABLE=<file.exe> -P check-imports.cmake
cmake_minimum_required(VERSION 3.25)
set(system_dlls KERNEL32.dll msvcrt.dll)

execute_process(COMMAND "${OBJDUMP}" -p "${EXECUTABLE}"
  OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXECUTABLE} failed")
endif()

if(NOT headers MATCHES "file format pei-i386")
  message(FATAL_ERROR "${EXECUTABLE} is not a PE32 executable for Intel 80386")
endif()
if(NOT headers MATCHES "Subsystem[ \t]+0+3[ \t]+\\(Windows CUI\\)")
  message(FATAL_ERROR "${EXECUTABLE} is not a console program")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
if(NOT imports)
  message(FATAL_ERROR "found no imports in ${EXECUTABLE}")
endif()
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "${EXECUTABLE} imports ${dll}, beyond the system DLLs ${system_dlls}")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
