# Run by cpack after it has made each package (CPACK_POST_BUILD_SCRIPTS):
# makes the .tar.gz or the .zip again from the same staged files, so that
# it depends on those files alone.
#
# CPack 3.25 adds an archive's entries in the order in which the file
# system lists each folder, and records each file's owner and times as
# they are on disk, with no setting for either. bsdtar, built on the same
# archive library, reads an mtree manifest instead, which states every
# entry's name, type, mode, owner and time: entries sorted by name, owned
# by root, folders and programs 0755, all else 0644, every time the
# release's. The .deb needs none of this: CPack sorts its entries, owns
# them by root and dates them by SOURCE_DATE_EPOCH itself.

if(NOT CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$")
  return()
endif()
find_program(BSDTAR bsdtar)
if(NOT BSDTAR)
  message(FATAL_ERROR "bsdtar is needed to make the archive reproducible (Debian: libarchive-tools)")
endif()

# Staged as one tree, or as a tree a component when the package is made of
# several; either way each entry's name in the archive is its path below
# that tree, under the package's own top folder.
set(staged "${CPACK_TEMPORARY_DIRECTORY}")
get_filename_component(root "${staged}" NAME)
set(trees "${staged}")
if(CPACK_ARCHIVE_COMPONENT_INSTALL)
  list(TRANSFORM CPACK_COMPONENTS_ALL PREPEND "${staged}/" OUTPUT_VARIABLE trees)
endif()
set(folders "${root}")
set(files "")
foreach(tree IN LISTS trees)
  file(GLOB_RECURSE found LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
  foreach(path IN LISTS found)
    if(IS_DIRECTORY "${tree}/${path}")
      list(APPEND folders "${root}/${path}")
    else()
      list(APPEND files "${root}/${path}")
      set("source_of_${root}/${path}" "${tree}/${path}")
    endif()
  endforeach()
endforeach()
set(entries ${folders} ${files})
list(REMOVE_DUPLICATES entries)
list(SORT entries)

set(manifest "#mtree\n/set uid=0 gid=0 uname=root gname=root time=$ENV{SOURCE_DATE_EPOCH}.0\n")
foreach(entry IN LISTS entries)
  if(entry IN_LIST folders)
    string(APPEND manifest "${entry} type=dir mode=0755\n")
  else()
    set(mode 0644)
    if(entry STREQUAL "${root}/${CPACK_SENTENCE_REPORT_PROGRAM}")
      set(mode 0755)
    endif()
    string(APPEND manifest "${entry} type=file mode=${mode} contents=${source_of_${entry}}\n")
  endif()
endforeach()
set(top "${CPACK_TOPLEVEL_DIRECTORY}")
file(WRITE "${top}/manifest.mtree" "${manifest}")

# A zip records local times, hence TZ; a tar written as plain ustar holds
# no access or change times, and gzip --no-name no time of its own.
list(GET CPACK_PACKAGE_FILES 0 package)
if(CPACK_GENERATOR STREQUAL "ZIP")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0
            "${BSDTAR}" -c -f "${package}" --format zip "@${top}/manifest.mtree"
    RESULT_VARIABLE failed)
else()
  execute_process(
    COMMAND "${BSDTAR}" -c -f - --format ustar "@${top}/manifest.mtree"
    COMMAND gzip -9 --no-name
    OUTPUT_FILE "${package}"
    RESULT_VARIABLE failed)
endif()
if(failed)
  message(FATAL_ERROR "bsdtar could not make ${package} again: ${failed}")
endif()
