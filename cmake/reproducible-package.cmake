# Run by cpack after it has made each package (CPACK_POST_BUILD_SCRIPTS):
# makes the package again from the same staged files, so that it depends
# on those files alone: entries sorted by name, owned by root, folders and
# the program 0755, everything else 0644, every time SOURCE_DATE_EPOCH.
# Then it unpacks what it made and checks it against what CPack staged,
# and puts it, with its SHA-256 checksum, in the folder of packages
# (CPACK_SENTENCE_REPORT_PACKAGES), apart from CPack's staging.
#
# CPack 3.25 cannot do this by itself. It adds a .tar.gz's or a .zip's
# entries in the order in which the file system lists each folder and
# records each file's owner and times as they are on disk; it gives the
# .deb's folders and its ar members the modes the umask left them; it
# adds up the .deb's Installed-Size from the sizes the file system gives
# its folders; and it lists the files for the .deb's md5sums with a glob
# of the build path, which finds nothing where that path holds brackets.
#  - .tar.gz and .zip: bsdtar, built on the same archive library, writes
#    them from an mtree manifest that states every entry's name, type,
#    mode, owner and time.
#  - .deb: dpkg-deb, Debian's own tool, makes it again from CPack's control
#    file and the staged tree, once their modes are set, with md5sums and
#    Installed-Size written from the tree, and the fields that follow from
#    what the program holds and needs (CPACK_SENTENCE_REPORT_DEBIAN_FIELDS);
#    it sorts the entries, owns them by root and dates them by
#    SOURCE_DATE_EPOCH.
#
# No path of the build is ever handed on as a pattern or inside a file:
# trees are listed by find from inside them, and the manifest names each
# file relative to the folder bsdtar runs in. So any folder name that
# CMake and Ninja take works.

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
list(GET CPACK_PACKAGE_FILES 0 package)
set(top "${CPACK_TOPLEVEL_DIRECTORY}")
set(staged "${CPACK_TEMPORARY_DIRECTORY}")

# A package that could not be made again, or that is not what was staged,
# is not left behind: CPack would still copy it beside the others, as if
# it were made. Nor is the one an earlier run left in the folder of
# packages, which would pass for this run's.
get_filename_component(package_name "${package}" NAME)
set(packages "${CPACK_SENTENCE_REPORT_PACKAGES}")
function(_give_up why)
  file(REMOVE "${package}" "${CPACK_PACKAGE_DIRECTORY}/${package_name}"
       "${packages}/${package_name}" "${packages}/${package_name}.sha256"
       "${CPACK_SENTENCE_REPORT_BUILDINFO}")
  message(FATAL_ERROR "${package} was not made: ${why}")
endfunction()

function(_require_tool variable name debian_package)
  find_program(${variable} ${name})
  if(NOT ${variable})
    _give_up("${name} is needed to make it reproducible (Debian: ${debian_package})")
  endif()
endfunction()

# _run(<folder> <command>...): the command, run in the folder.
function(_run folder)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${folder}" RESULT_VARIABLE failed)
  if(failed)
    list(JOIN ARGN " " command)
    _give_up("${command}: ${failed}")
  endif()
endfunction()

# Lists tree's folders and files, below prefix, into the caller's folders
# and files. find runs inside the tree, so the tree's path is no part of
# what it reads. Every name is the project's own, and one outside the
# portable file name characters would need escaping in the manifest and
# in CMake's lists alike: none is taken.
function(_list_tree tree prefix)
  execute_process(COMMAND "${FIND}" . -mindepth 1 -printf "%y %P\\n"
    WORKING_DIRECTORY "${tree}" OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    _give_up("find could not list ${tree}: ${failed}")
  endif()
  set(folders "")
  set(files "")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    string(SUBSTRING "${line}" 0 1 type)
    string(SUBSTRING "${line}" 2 -1 path)
    if(NOT path MATCHES "^[A-Za-z0-9._/+-]+$")
      _give_up("'${path}' in ${tree} is not a portable file name")
    elseif(type STREQUAL "d")
      list(APPEND folders "${prefix}${path}")
    elseif(type STREQUAL "f")
      list(APPEND files "${prefix}${path}")
    else()
      _give_up("${tree}/${path} is neither a file nor a folder")
    endif()
  endforeach()
  list(SORT folders)
  list(SORT files)
  set(folders "${folders}" PARENT_SCOPE)
  set(files "${files}" PARENT_SCOPE)
endfunction()

# Folders and the program get 0755, every other file 0644.
function(_file_mode path program variable)
  if(path STREQUAL program)
    set(${variable} 0755 PARENT_SCOPE)
  else()
    set(${variable} 0644 PARENT_SCOPE)
  endif()
endfunction()

# _expect_same(<what> <expected files> <got tree> <got files>): the files
# got are exactly those expected, each with the bytes of the file that
# source_of_<path> names below top.
function(_expect_same what expected got_tree got)
  foreach(path IN LISTS expected)
    if(NOT path IN_LIST got)
      _give_up("${what} lacks ${path}, which was staged")
    endif()
    file(SHA256 "${top}/${source_of_${path}}" want)
    file(SHA256 "${got_tree}/${path}" have)
    if(NOT have STREQUAL want)
      _give_up("${what} holds ${path} with other bytes than were staged")
    endif()
  endforeach()
  foreach(path IN LISTS got)
    if(NOT path IN_LIST expected)
      _give_up("${what} holds ${path}, which was not staged")
    endif()
  endforeach()
endfunction()

function(_expect_folders what expected got)
  if(NOT got STREQUAL expected)
    _give_up("${what} holds the folders '${got}', not '${expected}'")
  endif()
endfunction()

# A new empty folder of that name below top.
function(_new_folder name)
  file(REMOVE_RECURSE "${top}/${name}")
  file(MAKE_DIRECTORY "${top}/${name}")
endfunction()

# Installed-Size as dpkg-gencontrol counts it: each file's size in KiB,
# rounded up, and one for each folder, the tree's own included. It depends
# on the files alone, never on what a file system says a folder takes.
function(_installed_size tree variable)
  _list_tree("${tree}" "")
  list(LENGTH folders kib)
  math(EXPR kib "${kib} + 1")
  foreach(path IN LISTS files)
    file(SIZE "${tree}/${path}" bytes)
    math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  endforeach()
  set(${variable} ${kib} PARENT_SCOPE)
endfunction()

# md5sums as dpkg reads it: a line for each file, with its MD5 sum.
function(_md5sums tree files variable)
  set(sums "")
  foreach(path IN LISTS files)
    file(MD5 "${tree}/${path}" sum)
    string(APPEND sums "${sum}  ${path}\n")
  endforeach()
  set(${variable} "${sums}" PARENT_SCOPE)
endfunction()

# The .deb: CPack's control file and staged usr/ tree, made again by
# dpkg-deb, then unpacked and checked.
function(_remake_deb)
  _require_tool(DPKG_DEB dpkg-deb dpkg)
  if(CPACK_DEB_COMPONENT_INSTALL)
    string(APPEND staged "/ALL_COMPONENTS_IN_ONE")
  endif()
  file(RELATIVE_PATH staged_below_top "${top}" "${staged}")
  _list_tree("${staged}/usr" "usr/")
  set(staged_folders usr ${folders})
  set(staged_files ${files})
  foreach(path IN LISTS staged_files)
    set("source_of_${path}" "${staged_below_top}/${path}")
  endforeach()

  set(tree dpkg-deb-tree)
  _new_folder("${tree}")
  file(COPY "${staged}/usr" DESTINATION "${top}/${tree}")
  _run("${top}/${tree}" chmod 0755 . ${staged_folders})
  _run("${top}/${tree}" chmod 0644 ${staged_files})
  _run("${top}/${tree}" chmod 0755 "usr/${CPACK_SENTENCE_REPORT_PROGRAM}")
  _installed_size("${top}/${tree}" size)
  _md5sums("${top}/${tree}" "${staged_files}" sums)

  file(READ "${staged}/control" control)
  string(REGEX REPLACE "(^|\n)Installed-Size: [0-9]+\n" "\\1Installed-Size: ${size}\n"
         control "${control}")
  if(NOT control MATCHES "(^|\n)Installed-Size: ${size}\n")
    _give_up("CPack's control file has no Installed-Size to set")
  endif()
  # The fields that follow from what the link took (cmake/third-party.sh).
  if(NOT EXISTS "${CPACK_SENTENCE_REPORT_DEBIAN_FIELDS}")
    _give_up("${CPACK_SENTENCE_REPORT_DEBIAN_FIELDS}, which the build writes, is not there")
  endif()
  file(READ "${CPACK_SENTENCE_REPORT_DEBIAN_FIELDS}" fields)
  if(NOT fields MATCHES "(^|\n)Static-Built-Using: [^\n]+\n")
    _give_up("${CPACK_SENTENCE_REPORT_DEBIAN_FIELDS} names no Static-Built-Using")
  endif()
  string(REGEX REPLACE "\n+$" "\n" control "${control}")
  string(APPEND control "${fields}")
  file(MAKE_DIRECTORY "${top}/${tree}/DEBIAN")
  file(WRITE "${top}/${tree}/DEBIAN/control" "${control}")
  file(WRITE "${top}/${tree}/DEBIAN/md5sums" "${sums}")
  _run("${top}/${tree}" chmod 0755 DEBIAN)
  _run("${top}/${tree}" chmod 0644 DEBIAN/control DEBIAN/md5sums)
  _run("${top}" "${DPKG_DEB}" --root-owner-group -Zgzip -z9 --build "${tree}" "${package}")

  _new_folder(unpacked)
  file(REMOVE_RECURSE "${top}/unpacked-control")
  _run("${top}" "${DPKG_DEB}" --extract "${package}" unpacked)
  _run("${top}" "${DPKG_DEB}" --control "${package}" unpacked-control)
  _list_tree("${top}/unpacked" "")
  _expect_folders("the .deb" "${staged_folders}" "${folders}")
  _expect_same("the .deb" "${staged_files}" "${top}/unpacked" "${files}")
  file(READ "${top}/unpacked-control/md5sums" listed)
  _md5sums("${top}/unpacked" "${files}" expected)
  if(NOT listed STREQUAL expected)
    _give_up("its md5sums is not a line for each file, with its sum:\n${listed}")
  endif()
  _installed_size("${top}/unpacked" expected)
  file(STRINGS "${top}/unpacked-control/control" listed REGEX "^Installed-Size: ")
  if(NOT listed STREQUAL "Installed-Size: ${expected}")
    _give_up("its control file says '${listed}', but its files take ${expected} KiB")
  endif()
endfunction()

# The .tar.gz or .zip: bsdtar writes it from a manifest, then it is
# unpacked and checked. Staged as one tree, or as a tree a component when
# the package is made of several; either way each entry's name in the
# archive is its path below that tree, under the package's own top folder.
function(_remake_archive)
  _require_tool(BSDTAR bsdtar libarchive-tools)
  get_filename_component(root "${staged}" NAME)
  file(RELATIVE_PATH staged_below_top "${top}" "${staged}")
  if(CPACK_ARCHIVE_COMPONENT_INSTALL)
    list(TRANSFORM CPACK_COMPONENTS_ALL APPEND "/" OUTPUT_VARIABLE components)
  else()
    set(components "./")
  endif()
  set(entry_folders "${root}")
  set(entry_files "")
  foreach(component IN LISTS components)
    _list_tree("${staged}/${component}" "")
    foreach(path IN LISTS files)
      set("source_of_${root}/${path}" "${staged_below_top}/${component}${path}")
    endforeach()
    list(TRANSFORM folders PREPEND "${root}/")
    list(TRANSFORM files PREPEND "${root}/")
    list(APPEND entry_folders ${folders})
    list(APPEND entry_files ${files})
  endforeach()
  list(REMOVE_DUPLICATES entry_folders)
  list(SORT entry_folders)
  list(REMOVE_DUPLICATES entry_files)
  list(SORT entry_files)
  set(entries ${entry_folders} ${entry_files})
  list(SORT entries)

  # Each file's contents are named relative to top, where bsdtar runs.
  set(manifest "#mtree\n/set uid=0 gid=0 uname=root gname=root time=${epoch}.0\n")
  foreach(entry IN LISTS entries)
    if(entry IN_LIST entry_folders)
      string(APPEND manifest "${entry} type=dir mode=0755\n")
    else()
      _file_mode("${entry}" "${root}/${CPACK_SENTENCE_REPORT_PROGRAM}" mode)
      string(APPEND manifest "${entry} type=file mode=${mode} contents=${source_of_${entry}}\n")
    endif()
  endforeach()
  file(WRITE "${top}/manifest.mtree" "${manifest}")

  # A zip records local times, hence TZ; a tar written as plain ustar holds
  # no access or change times, and gzip --no-name no time of its own.
  if(CPACK_GENERATOR STREQUAL "ZIP")
    _run("${top}" "${CMAKE_COMMAND}" -E env TZ=UTC0
         "${BSDTAR}" -c -f "${package}" --format zip @manifest.mtree)
  else()
    execute_process(
      COMMAND "${BSDTAR}" -c -f - --format ustar @manifest.mtree
      COMMAND gzip -9 --no-name
      WORKING_DIRECTORY "${top}"
      OUTPUT_FILE "${package}"
      RESULTS_VARIABLE results)
    if(NOT results MATCHES "^0;0$")
      _give_up("bsdtar | gzip: ${results}")
    endif()
  endif()

  _new_folder(unpacked)
  _run("${top}/unpacked" "${BSDTAR}" -x -f "${package}")
  _list_tree("${top}/unpacked" "")
  _expect_folders("the archive" "${entry_folders}" "${folders}")
  _expect_same("the archive" "${entry_files}" "${top}/unpacked" "${files}")
endfunction()

_require_tool(FIND find findutils)
if(CPACK_GENERATOR STREQUAL "DEB")
  _remake_deb()
elseif(CPACK_GENERATOR MATCHES "^(TGZ|ZIP)$")
  _remake_archive()
endif()

# The package and its checksum, as sha256sum --check reads it.
file(MAKE_DIRECTORY "${packages}")
file(COPY_FILE "${package}" "${packages}/${package_name}")
file(SHA256 "${package}" sum)
file(WRITE "${packages}/${package_name}.sha256" "${sum}  ${package_name}\n")

# Once the platform's last package is made, the .buildinfo of them all:
# the build environment that made them (cmake/buildinfo.sh), with the
# packages of the tools this script runs too.
list(GET CPACK_SENTENCE_REPORT_GENERATORS -1 last_generator)
if(CPACK_GENERATOR STREQUAL last_generator)
  _require_tool(DPKG_GENBUILDINFO dpkg-genbuildinfo dpkg-dev)
  _require_tool(BASH bash bash)
  _require_tool(GZIP gzip gzip)
  _require_tool(DPKG_DEB dpkg-deb dpkg)
  _require_tool(BSDTAR bsdtar libarchive-tools)
  set(packaging_tools "${FIND}" "${DPKG_DEB}" "${BSDTAR}" "${GZIP}" "${DPKG_GENBUILDINFO}")
  execute_process(
    COMMAND "${BASH}" "${CMAKE_CURRENT_LIST_DIR}/buildinfo.sh" "${CPACK_SENTENCE_REPORT_BUILDINFO}"
            "${packages}" "${CPACK_SENTENCE_REPORT_ARCHITECTURE}" "${CPACK_PACKAGE_CONTACT}"
            "${CPACK_SENTENCE_REPORT_CHANGELOG}" "${CPACK_SENTENCE_REPORT_BUILD_TOOLS}"
            "${CPACK_SENTENCE_REPORT_RECORD}" ${packaging_tools}
    RESULT_VARIABLE failed)
  # Without it no package of the platform is left: they are one release.
  if(failed)
    file(REMOVE_RECURSE "${packages}")
    _give_up("its .buildinfo could not be made: ${failed}")
  endif()
endif()
