# What `cmake --install` lays out, and the packages CPack makes of it: a
# .tar.gz and a .deb on Linux, a .zip for Windows. The program is static,
# so no package depends on anything.

include(GNUInstallDirs)

install(TARGETS sentence-report RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

if(WIN32)
  install(FILES README.md DESTINATION "${CMAKE_INSTALL_BINDIR}")
else()
  # The page names the version it documents; it must be this one.
  set(man_page "${PROJECT_SOURCE_DIR}/doc/sentence-report.1")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${man_page}")
  file(STRINGS "${man_page}" title REGEX "^\\.TH ")
  if(NOT title MATCHES "\"sentence-report ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "doc/sentence-report.1 does not document version ${PROJECT_VERSION}: ${title}")
  endif()

  # Installed compressed, as man pages are on Debian.
  set(man_page_gz "${PROJECT_BINARY_DIR}/sentence-report.1.gz")
  add_custom_command(OUTPUT "${man_page_gz}"
    COMMAND sh -c "gzip -9 --no-name --stdout \"$0\" > \"$1\"" "${man_page}" "${man_page_gz}"
    DEPENDS "${man_page}"
    COMMENT "Compressing the man page"
    VERBATIM)
  add_custom_target(man_page ALL DEPENDS "${man_page_gz}")
  install(FILES "${man_page_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES README.md DESTINATION "${CMAKE_INSTALL_DOCDIR}")
endif()

set(CPACK_PACKAGE_NAME sentence-report)
set(CPACK_PACKAGE_VENDOR "sentence-report maintainers")
set(CPACK_PACKAGE_CONTACT
    "sentence-report maintainers <maintainers@users.noreply.c-seed-cd0108ea.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "It writes how many words the Romanian sentence 'Am  plecat       la  mare'
holds, each word on a line of its own, and the sentence with every run
of spaces cut to one. The program is linked statically and needs
nothing else installed.")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/packages")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86)
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_SYSTEM_NAME "linux-${CMAKE_SYSTEM_PROCESSOR}")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
endif()

include(CPack)
