# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# What `cmake --install` lays out, and the packages made of it: a .tar.gz
# and a .deb on Linux, a .zip for Windows. Each holds the notices
# of the code of others that its program holds (src/CMakeLists.txt). The
# program is static, so no package depends on anything, but where it links
# the shared glibc: then the .deb depends on the C library's package. Each package is a
# function of the source: see cmake/make-packages.cmake.

include(GNUInstallDirs)

# The release's documents, with its version and date, which doc/changelog
# gives (cmake/changelog.cmake): the changelog itself, and the man page,
# configured.
set(changelog "${SENTENCE_REPORT_CHANGELOG}")
set(man_page "${PROJECT_BINARY_DIR}/sentence-report.1")
configure_file(doc/sentence-report.1.in "${man_page}" @ONLY)

# The Debian architecture of the packages: the .deb's, and the .buildinfo's
# (all for Windows, whose .zip is for no architecture of Debian's). A
# build for a platform of cmake/platforms/ has its platform's; another,
# this machine's.
if(WIN32)
  set(CPACK_SENTENCE_REPORT_ARCHITECTURE all)
elseif(SENTENCE_REPORT_PLATFORM)
  set(CPACK_SENTENCE_REPORT_ARCHITECTURE "${SENTENCE_REPORT_PLATFORM_ARCHITECTURE}")
elseif(DPKG_ARCHITECTURE)
  execute_process(COMMAND "${DPKG_ARCHITECTURE}" --query DEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_SENTENCE_REPORT_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

# Folders that the install makes get 0755 whatever the umask of whoever
# installs, so that other users can read what is in them. CMake asks for
# the mode when it makes a folder, but the umask masks what it asks; so
# the install notes first which of its folders are not there yet, and ends
# by giving those the mode. Folders that were there are left as they are.
# (The packages set every mode themselves: cmake/make-packages.cmake.)
set(folder_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${folder_mode})
set(installed_folders .)  # the prefix itself, and each folder below it
# The documents that the README links to, which every package carries in
# a folder doc/ beside it, so that its links hold there too.
set(linked_documents platforms.md third-party.md packages.md rebuild.md)
set(CPACK_SENTENCE_REPORT_LINKED_DOCUMENTS "${linked_documents}")
list(TRANSFORM linked_documents PREPEND "${PROJECT_SOURCE_DIR}/doc/")
if(WIN32)
  set(documents_folder "${CMAKE_INSTALL_BINDIR}")
else()
  set(documents_folder "${CMAKE_INSTALL_DOCDIR}")
endif()
foreach(folder IN ITEMS "${CMAKE_INSTALL_BINDIR}" "${CMAKE_INSTALL_MANDIR}/man1"
                        "${documents_folder}/doc" "${CMAKE_INSTALL_DATADIR}/lintian/overrides")
  while(folder AND NOT folder IN_LIST installed_folders)
    list(APPEND installed_folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
install(CODE "
  set(sentence_report_new_folders \"\")
  foreach(folder IN ITEMS ${installed_folders})
    if(NOT EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${folder}\")
      list(APPEND sentence_report_new_folders \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${folder}\")
    endif()
  endforeach()")

install(TARGETS sentence-report RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

if(WIN32)
  # Everything beside the program, as Windows users expect, with CR LF
  # line ends, as Windows' text files have them and as the program writes
  # its report there.
  set(documents "${PROJECT_BINARY_DIR}/documents")
  set(windows_documents "")
  foreach(document IN ITEMS "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE"
                            "${SENTENCE_REPORT_THIRD_PARTY_NOTICES}" "${changelog}"
                            ${linked_documents})
    get_filename_component(name "${document}" NAME)
    if(name STREQUAL "changelog")
      set(name changelog.txt)
    elseif(document IN_LIST linked_documents)
      set(name "doc/${name}")
    endif()
    add_custom_command(OUTPUT "${documents}/${name}"
      COMMAND "${CMAKE_COMMAND}" "-DIN=${document}" "-DOUT=${documents}/${name}"
              -P "${PROJECT_SOURCE_DIR}/cmake/crlf.cmake"
      DEPENDS "${document}" "${PROJECT_SOURCE_DIR}/cmake/crlf.cmake"
      COMMENT "Writing ${name} with CR LF line ends"
      VERBATIM)
    list(APPEND windows_documents "${documents}/${name}")
  endforeach()
  file(MAKE_DIRECTORY "${documents}/doc")
  add_custom_target(windows_documents ALL DEPENDS ${windows_documents})
  add_dependencies(windows_documents third_party_notices)
  foreach(document IN LISTS windows_documents)
    get_filename_component(folder "${document}" DIRECTORY)
    file(RELATIVE_PATH folder "${documents}" "${folder}")
    install(FILES "${document}" DESTINATION "${CMAKE_INSTALL_BINDIR}/${folder}")
  endforeach()
else()
  # Compressed as Debian compresses them: no name and no time inside. gzip
  # reads and writes streams, as it refuses a name longer than 1,024 bytes.
  function(_sentence_report_gzip source output)
    add_custom_command(OUTPUT "${output}"
      COMMAND sh -c "gzip -9 --no-name < \"$0\" > \"$1\"" "${source}" "${output}"
      DEPENDS "${source}"
      COMMENT "Compressing ${source}"
      VERBATIM)
  endfunction()
  # The .deb's README, its documents and the notices are compressed as
  # Debian compresses the documents of its packages (policy 12.3),
  # whatever their size, so that their names do not change with it; its
  # copyright file stays plain.
  set(documents "${PROJECT_BINARY_DIR}/documents")
  _sentence_report_gzip("${man_page}" "${PROJECT_BINARY_DIR}/sentence-report.1.gz")
  _sentence_report_gzip("${changelog}" "${PROJECT_BINARY_DIR}/changelog.gz")
  _sentence_report_gzip("${PROJECT_SOURCE_DIR}/README.md" "${documents}/README.md.gz")
  _sentence_report_gzip("${SENTENCE_REPORT_THIRD_PARTY_NOTICES}"
                        "${documents}/THIRD-PARTY-NOTICES.txt.gz")
  set(compressed_linked_documents "")
  foreach(document IN LISTS linked_documents)
    get_filename_component(name "${document}" NAME)
    _sentence_report_gzip("${document}" "${documents}/doc/${name}.gz")
    list(APPEND compressed_linked_documents "${documents}/doc/${name}.gz")
  endforeach()
  file(MAKE_DIRECTORY "${documents}/doc")
  add_custom_target(compressed_documents ALL DEPENDS
    "${PROJECT_BINARY_DIR}/sentence-report.1.gz" "${PROJECT_BINARY_DIR}/changelog.gz"
    "${documents}/README.md.gz" "${documents}/THIRD-PARTY-NOTICES.txt.gz"
    ${compressed_linked_documents})
  add_dependencies(compressed_documents third_party_notices)

  install(FILES "${PROJECT_BINARY_DIR}/sentence-report.1.gz"
          DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${PROJECT_BINARY_DIR}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
  # Debian wants the licence in its copyright file alone (lintian:
  # extra-license-file), and only a .deb has a use for lintian's overrides;
  # the .tar.gz has the licence as LICENSE, and the README and the notices
  # plain. Each package takes the components it wants: see
  # cmake/make-packages.cmake. A plain `cmake --install` lays out what the
  # .tar.gz holds: the Debian files are left out of it, and only the .deb
  # asks for them by name.
  install(FILES README.md LICENSE "${SENTENCE_REPORT_THIRD_PARTY_NOTICES}"
          DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT documents)
  install(FILES ${linked_documents} DESTINATION "${CMAKE_INSTALL_DOCDIR}/doc" COMPONENT documents)
  install(FILES "${SENTENCE_REPORT_DEBIAN_COPYRIGHT}" "${documents}/README.md.gz"
                "${documents}/THIRD-PARTY-NOTICES.txt.gz"
          DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${compressed_linked_documents} DESTINATION "${CMAKE_INSTALL_DOCDIR}/doc"
          COMPONENT debian EXCLUDE_FROM_ALL)
  # lintian's overrides, each with its reason, made of those that apply.
  # One is for a static program. One is for a lintian that does not know
  # Static-Built-Using, as its own list of a binary package's fields says
  # (Debian 12's does not; 13's does, and would call the override unused).
  # One is for a lintian whose own table of the architectures' file
  # signatures lacks the .deb's, and so takes its program for another
  # architecture's (Debian 12's and 13's lack the MIPS of release 6). One
  # is for the folder of the README's documents, doc/, in the package's
  # own folder of documents. lintian lists the overrides by tag, and so
  # does the file. The .deb is made only where lintian was found
  # (cmake/make-packages.cmake).
  find_program(LINTIAN lintian DOC "lintian, whose knowledge the .deb's overrides follow (Debian: lintian)")
  # The overrides that apply, by the name of their file below cmake/
  # (lintian-overrides.<name>), in the order of their tags.
  set(applying "")
  if(LINTIAN)
    file(REAL_PATH "${LINTIAN}" lintian)
    get_filename_component(lintian "${lintian}" DIRECTORY)
    # lintian finds its data beside the folder its program lies in.
    set(lintian_fields "${lintian}/../data/fields/binary-fields")
    set(lintian_architectures "${lintian}/../data/binaries/arch-regex")
    foreach(data IN ITEMS "${lintian_fields}" "${lintian_architectures}")
      if(NOT EXISTS "${data}")
        message(FATAL_ERROR "lintian (${LINTIAN}) has no ${data}, which tells which overrides "
                            "the .deb needs")
      endif()
    endforeach()
    file(STRINGS "${lintian_architectures}" known_architecture
         REGEX "^${CPACK_SENTENCE_REPORT_ARCHITECTURE} *~~")
    if(NOT known_architecture)
      list(APPEND applying unknown-architecture)  # binary-from-other-architecture
    endif()
  endif()
  list(APPEND applying documents-folder)  # repeated-path-segment
  if(SENTENCE_REPORT_LINK MATCHES "^(musl|glibc-static)$")
    list(APPEND applying statically-linked)  # statically-linked-binary
  endif()
  if(LINTIAN)
    file(STRINGS "${lintian_fields}" known_fields)
    if(NOT "Static-Built-Using" IN_LIST known_fields)
      list(APPEND applying static-built-using)  # unknown-field
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${lintian_fields}"
                 "${lintian_architectures}")
  endif()
  set(overrides "")
  foreach(name IN LISTS applying)
    file(READ "${PROJECT_SOURCE_DIR}/cmake/lintian-overrides.${name}" override)
    string(APPEND overrides "${override}")
  endforeach()
  set(CPACK_SENTENCE_REPORT_LINTIAN "${LINTIAN}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               "${PROJECT_SOURCE_DIR}/cmake/lintian-overrides.statically-linked"
               "${PROJECT_SOURCE_DIR}/cmake/lintian-overrides.static-built-using"
               "${PROJECT_SOURCE_DIR}/cmake/lintian-overrides.unknown-architecture"
               "${PROJECT_SOURCE_DIR}/cmake/lintian-overrides.documents-folder")
  if(overrides)
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/lintian-overrides" CONTENT "${overrides}" @ONLY)
    install(FILES "${PROJECT_BINARY_DIR}/lintian-overrides"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
            RENAME sentence-report COMPONENT debian EXCLUDE_FROM_ALL)
  endif()
endif()

install(CODE "
  foreach(folder IN LISTS sentence_report_new_folders)
    if(IS_DIRECTORY \"\${folder}\")
      file(CHMOD \"\${folder}\" DIRECTORY_PERMISSIONS ${folder_mode})
    endif()
  endforeach()")

set(CPACK_PACKAGE_NAME sentence-report)
set(CPACK_PACKAGE_VENDOR "the sentence-report developers")
set(CPACK_PACKAGE_CONTACT "${SENTENCE_REPORT_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
if(SENTENCE_REPORT_LINK STREQUAL "glibc-shared")
  set(linked "The program is linked against the
shared GNU C library and needs nothing else installed.")
else()
  set(linked "The program is linked statically and needs
nothing else installed.")
endif()
set(CPACK_PACKAGE_DESCRIPTION "It writes how many words the Romanian sentence 'Am  plecat       la  mare'
holds, each word on a line of its own, and the sentence with every run
of spaces cut to one. ${linked}")
# The .deb's fields that follow from what the program holds and needs:
# Static-Built-Using, Built-Using and, for the shared glibc, Depends
# (cmake/third-party.py); cmake/make-packages.cmake adds them.
set(CPACK_SENTENCE_REPORT_DEBIAN_FIELDS "${SENTENCE_REPORT_DEBIAN_FIELDS}")

# CPack runs the package step of each workflow, and that is all it does
# here: its External generator makes nothing itself, and runs
# cmake/make-packages.cmake, which installs the components from this
# build and makes each package from them, once. CPack's own generators
# cannot make a package that depends on its files alone. In 3.25 they:
#  - add an archive's entries in the order the file system lists them;
#  - record each file's owner and times as they are on disk;
#  - give the .deb's folders and members the modes the umask left;
#  - add up Installed-Size from what the file system says a folder takes;
#  - list md5sums with a glob of the build path, which finds nothing where
#    the path holds brackets.
# CPack writes its description of the packages in
# build/<preset>/cpack; the packages, with their checksums, go in
# build/<preset>/packages, which holds nothing else.
set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${PROJECT_SOURCE_DIR}/cmake/make-packages.cmake")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/cpack")
set(CPACK_SENTENCE_REPORT_PACKAGES "${PROJECT_BINARY_DIR}/packages")
set(CPACK_SENTENCE_REPORT_BUILD "${PROJECT_BINARY_DIR}")
set(CPACK_SENTENCE_REPORT_SOURCE "${PROJECT_SOURCE_DIR}")

# Read by cmake/make-packages.cmake: the release's date, and the one
# program, whose entry is the one that gets 0755.
set(CPACK_SENTENCE_REPORT_RELEASE_EPOCH "${SENTENCE_REPORT_RELEASE_EPOCH}")
set(CPACK_SENTENCE_REPORT_PROGRAM "${CMAKE_INSTALL_BINDIR}/sentence-report${CMAKE_EXECUTABLE_SUFFIX}")

# A build for a platform of cmake/platforms/ names its CPU as the tables
# do in each package's name (file-cpu), as its users know it (CMake calls
# both armel and armhf arm); the .deb names its Debian architecture
# (above). Another build names this machine.
string(TOLOWER "${CMAKE_SYSTEM_NAME}" system)
if(SENTENCE_REPORT_PLATFORM)
  set(CPACK_SYSTEM_NAME "${system}-${SENTENCE_REPORT_PLATFORM_FILE_CPU}")
else()
  set(CPACK_SYSTEM_NAME "${system}-${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(CPACK_SENTENCE_REPORT_WINDOWS "${WIN32}")
set(CPACK_SENTENCE_REPORT_SECTION utils)

# The .buildinfo of the platform's packages lies beside their folder. It
# records the build environment that made them (cmake/buildinfo.sh, run
# once the last package is made). That is the Debian package of each
# program the build runs, which this list names as CMake found them, and
# of each file the program's link took. cmake/make-packages.cmake adds
# its own tools. The compilers' own programs are those they run
# themselves (-print-prog-name).
set(build_tools "${CMAKE_C_COMPILER}" "${CMAKE_CXX_COMPILER}" "${CMAKE_AR}" "${CMAKE_RANLIB}"
                "${CMAKE_STRIP}" "${OBJCOPY}" "${READELF}" "${OBJDUMP}" "${CMAKE_RC_COMPILER}"
                "${CMAKE_COMMAND}" "${CMAKE_CPACK_COMMAND}" "${CMAKE_MAKE_PROGRAM}" "${LINTIAN}")
foreach(program IN ITEMS cc1 cc1plus collect2 as ld)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-prog-name=${program}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  list(APPEND build_tools "${path}")
endforeach()
# windres hands the resources to a preprocessor, the triplet's gcc -E, an
# alternative that may be another gcc than the build's own, and its cc1.
if(WIN32)
  find_program(preprocessor "${SENTENCE_REPORT_PLATFORM_TRIPLET}-gcc" NO_CACHE)
  if(preprocessor)
    execute_process(COMMAND "${preprocessor}" -print-prog-name=cc1
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    list(APPEND build_tools "${preprocessor}" "${path}")
  endif()
endif()
if(SENTENCE_REPORT_LINK STREQUAL "musl")
  list(APPEND build_tools "${SENTENCE_REPORT_MUSL_SPECS}")
endif()
# The build's own steps: python3 runs cmake/third-party.py, which asks
# dpkg-query; sh and gzip compress the documents.
list(APPEND build_tools "${PYTHON3}" sh gzip dpkg-query)
# Each as its path: gcc names a program it runs from PATH without its
# folder (as, ld), and so may a toolchain file (windres); clang has no
# cc1plus of its own to name, and what is not there is left out.
set(found_tools "")
foreach(tool IN LISTS build_tools)
  if(tool AND NOT IS_ABSOLUTE "${tool}")
    find_program(path_of_tool "${tool}" NO_CACHE)
    set(tool "${path_of_tool}")
    unset(path_of_tool)
  endif()
  if(tool AND EXISTS "${tool}")
    list(APPEND found_tools "${tool}")
  endif()
endforeach()
set(build_tools ${found_tools})
list(REMOVE_DUPLICATES build_tools)
list(JOIN build_tools "\n" build_tools)
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/build-tools.txt" CONTENT "${build_tools}\n" @ONLY)
set(CPACK_SENTENCE_REPORT_BUILD_TOOLS "${PROJECT_BINARY_DIR}/build-tools.txt")
set(CPACK_SENTENCE_REPORT_RECORD "${PROJECT_BINARY_DIR}/third-party/third-party.record")
# The bill of materials, made beside the packages from the record
# (cmake/third-party.py bom): what the program needs at run time, the
# tables of sources and licences, who made it, the Debian release its
# package URLs name, and whether that release has the program's
# architecture, as the platform tables say.
set(CPACK_SENTENCE_REPORT_PYTHON3 "${PYTHON3}")
set(CPACK_SENTENCE_REPORT_NEEDS "${PROJECT_BINARY_DIR}/third-party/third-party.needs")
set(CPACK_SENTENCE_REPORT_SOURCES "${PROJECT_SOURCE_DIR}/cmake/third-party-sources.txt")
set(CPACK_SENTENCE_REPORT_LICENCES "${PROJECT_SOURCE_DIR}/cmake/third-party-licences.txt")
set(CPACK_SENTENCE_REPORT_MAINTAINER "${SENTENCE_REPORT_RELEASE_MAINTAINER}")
sentence_report_debian_release(CPACK_SENTENCE_REPORT_RELEASE)
set(CPACK_SENTENCE_REPORT_SYSTEM "${system}")
# A build for no platform in particular is this machine's own, linux.
function(_sentence_report_releases_of_this_machine variable)
  sentence_report_platform(linux)
  set(${variable} "${SENTENCE_REPORT_PLATFORM_DEBIAN_RELEASES}" PARENT_SCOPE)
endfunction()
set(released_in "${SENTENCE_REPORT_PLATFORM_DEBIAN_RELEASES}")
if(NOT SENTENCE_REPORT_PLATFORM AND NOT WIN32 AND DPKG_ARCHITECTURE)
  _sentence_report_releases_of_this_machine(released_in)
endif()
if(NOT WIN32 AND CPACK_SENTENCE_REPORT_RELEASE IN_LIST released_in)
  set(CPACK_SENTENCE_REPORT_RELEASED yes)
else()
  set(CPACK_SENTENCE_REPORT_RELEASED no)
endif()
set(CPACK_SENTENCE_REPORT_CHANGELOG "${changelog}")
if(WIN32)
  set(buildinfo "sentence-report-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}.buildinfo")
else()
  set(buildinfo "sentence-report_${PROJECT_VERSION}_${CPACK_SENTENCE_REPORT_ARCHITECTURE}.buildinfo")
endif()
set(CPACK_SENTENCE_REPORT_BUILDINFO "${PROJECT_BINARY_DIR}/${buildinfo}")

include(CPack)
