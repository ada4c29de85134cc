# Run by cpack after it has made each package (CPACK_POST_BUILD_SCRIPTS):
# makes the package again from the same staged files, so that it depends
# on those files alone: entries sorted by name, owned by root, folders and
# the program 0755, everything else 0644, every time SOURCE_DATE_EPOCH.
#
# CPack 3.25 cannot do this by itself. It adds a .tar.gz's or a .zip's
# entries in the order in which the file system lists each folder and
# records each file's owner and times as they are on disk; it gives the
# .deb's folders and its ar members the modes the umask left them; and it
# has no setting for any of these.
#  - .tar.gz and .zip: bsdtar, built on the same archive library, writes
#    them from an mtree manifest that states every entry's name, type,
#    mode, owner and time.
#  - .deb: dpkg-deb, Debian's own tool, makes it again from CPack's control
#    files and staged tree, once their modes are set; it sorts the entries,
#    owns them by root and dates them by SOURCE_DATE_EPOCH.

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
list(GET CPACK_PACKAGE_FILES 0 package)
set(top "${CPACK_TOPLEVEL_DIRECTORY}")
set(staged "${CPACK_TEMPORARY_DIRECTORY}")

# A package that could not be made again is not left behind: CPack would
# still copy it beside the others, with a checksum, as if it were made.
function(_give_up why)
  file(REMOVE "${package}")
  message(FATAL_ERROR "${package} was not made: ${why}")
endfunction()

function(_require_tool variable name debian_package)
  find_program(${variable} ${name})
  if(NOT ${variable})
    _give_up("${name} is needed to make it reproducible (Debian: ${debian_package})")
  endif()
endfunction()

function(_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    list(JOIN ARGN " " command)
    _give_up("${command}: ${failed}")
  endif()
endfunction()

# An mtree manifest names each path in its own escapes: a backslash, a
# space, a tab, a line end or a # stands as a backslash and three octal
# digits.
function(_mtree_path path variable)
  string(REPLACE "\\" "\\134" path "${path}")
  string(REPLACE " " "\\040" path "${path}")
  string(REPLACE "\t" "\\011" path "${path}")
  string(REPLACE "\n" "\\012" path "${path}")
  string(REPLACE "#" "\\043" path "${path}")
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()

# Lists tree's folders and files, below prefix, into the caller's folders
# and files, and the file each listed file is read from into source_of_<name>.
function(_list_tree tree prefix)
  file(GLOB_RECURSE found LIST_DIRECTORIES true RELATIVE "${tree}" "${tree}/*")
  foreach(path IN LISTS found)
    if(IS_DIRECTORY "${tree}/${path}")
      list(APPEND folders "${prefix}${path}")
    else()
      list(APPEND files "${prefix}${path}")
      set("source_of_${prefix}${path}" "${tree}/${path}" PARENT_SCOPE)
    endif()
  endforeach()
  set(folders "${folders}" PARENT_SCOPE)
  set(files "${files}" PARENT_SCOPE)
endfunction()

# Folders and the program get 0755, every other file 0644.
function(_file_mode path variable)
  if(path MATCHES "(^|/)${CPACK_SENTENCE_REPORT_PROGRAM}$")
    set(${variable} 0755 PARENT_SCOPE)
  else()
    set(${variable} 0644 PARENT_SCOPE)
  endif()
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
  _require_tool(DPKG_DEB dpkg-deb dpkg)
  if(CPACK_DEB_COMPONENT_INSTALL)
    string(APPEND staged "/ALL_COMPONENTS_IN_ONE")
  endif()
  set(tree "${top}/dpkg-deb-tree")
  file(REMOVE_RECURSE "${tree}")
  file(COPY "${staged}/usr" DESTINATION "${tree}")
  file(COPY "${staged}/control" "${staged}/md5sums" DESTINATION "${tree}/DEBIAN")
  set(folders "")
  set(files "")
  _list_tree("${tree}" "")
  _run(chmod 0755 "${tree}")
  foreach(folder IN LISTS folders)
    _run(chmod 0755 "${tree}/${folder}")
  endforeach()
  foreach(path IN LISTS files)
    _file_mode("${path}" mode)
    _run(chmod "${mode}" "${tree}/${path}")
  endforeach()
  _run("${DPKG_DEB}" --root-owner-group -Zgzip -z9 --build "${tree}" "${package}")
  return()
endif()

if(NOT CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$")
  return()
endif()
_require_tool(BSDTAR bsdtar libarchive-tools)

# Staged as one tree, or as a tree a component when the package is made of
# several; either way each entry's name in the archive is its path below
# that tree, under the package's own top folder.
get_filename_component(root "${staged}" NAME)
set(trees "${staged}")
if(CPACK_ARCHIVE_COMPONENT_INSTALL)
  list(TRANSFORM CPACK_COMPONENTS_ALL PREPEND "${staged}/" OUTPUT_VARIABLE trees)
endif()
set(folders "${root}")
set(files "")
foreach(tree IN LISTS trees)
  _list_tree("${tree}" "${root}/")
endforeach()
set(entries ${folders} ${files})
list(REMOVE_DUPLICATES entries)
list(SORT entries)

set(manifest "#mtree\n/set uid=0 gid=0 uname=root gname=root time=${epoch}.0\n")
foreach(entry IN LISTS entries)
  _mtree_path("${entry}" name)
  if(entry IN_LIST folders)
    string(APPEND manifest "${name} type=dir mode=0755\n")
  else()
    _file_mode("${entry}" mode)
    _mtree_path("${source_of_${entry}}" contents)
    string(APPEND manifest "${name} type=file mode=${mode} contents=${contents}\n")
  endif()
endforeach()
file(WRITE "${top}/manifest.mtree" "${manifest}")

# A zip records local times, hence TZ; a tar written as plain ustar holds
# no access or change times, and gzip --no-name no time of its own.
if(CPACK_GENERATOR STREQUAL "ZIP")
  _run("${CMAKE_COMMAND}" -E env TZ=UTC0
       "${BSDTAR}" -c -f "${package}" --format zip "@${top}/manifest.mtree")
else()
  execute_process(
    COMMAND "${BSDTAR}" -c -f - --format ustar "@${top}/manifest.mtree"
    COMMAND gzip -9 --no-name
    OUTPUT_FILE "${package}"
    RESULTS_VARIABLE results)
  if(NOT results MATCHES "^0;0$")
    _give_up("bsdtar | gzip: ${results}")
  endif()
endif()
