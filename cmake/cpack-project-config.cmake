# Read by cpack before each package it makes (CPACK_PROJECT_CONFIG_FILE).
#
# Every time a package records (the archives' entries, the .deb's members,
# the PE header that strip writes again) is SOURCE_DATE_EPOCH, which cpack,
# its archive library and binutils all honour. A caller who sets none gets
# the date of the newest changelog entry, so that two builds of the same
# source, on any day, give the same bytes.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SENTENCE_REPORT_RELEASE_EPOCH}")
endif()

# Which components each Linux package holds: the .deb has the licence in
# Debian's copyright file, and lintian's overrides; the .tar.gz has the
# licence as LICENSE. Everything else is in both.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL Unspecified debian)
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_COMPONENTS_ALL Unspecified licence)
endif()
