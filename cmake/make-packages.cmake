# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Makes the platform's packages, each once, from one install of their
# components into a staging folder (cmake --install --component). On
# Linux they are a .tar.gz and a .deb, for Windows a .zip. cpack runs it,
# as the package step of the platform's workflow (CPack's External
# generator, which itself makes nothing: cmake/packaging.cmake). Every
# entry is sorted by name and owned by root. Its folders and the program
# are 0755, everything else 0644, and its time is SOURCE_DATE_EPOCH. So a
# package depends on the staged files alone:
#  - .tar.gz and .zip: bsdtar writes them from an mtree manifest that
#    states every entry's name, type, mode, owner and time.
#  - .deb: dpkg-deb, Debian's own tool, makes it from the staged tree and
#    a control file written here, with md5sums and Installed-Size
#    written from the tree, and the fields that follow from what the
#    program holds and needs (CPACK_SENTENCE_REPORT_DEBIAN_FIELDS); it
#    sorts the entries, owns them by root and dates them by
#    SOURCE_DATE_EPOCH.
# Each package is then unpacked and checked against what was staged, and
# put, with its SHA-256 checksum, in the folder of packages
# (CPACK_SENTENCE_REPORT_PACKAGES), with the bill of materials of the
# program they hold, and their .buildinfo beside the folder.
#
# No path of the build is ever handed on as a pattern or inside a file:
# trees are listed by find from inside them, and the manifest names each
# file relative to the folder bsdtar runs in. So any folder name that
# CMake and Ninja take works.

# Every time a package records (the archives' entries, the .deb's members,
# the PE header that strip writes again) is SOURCE_DATE_EPOCH, which
# binutils honours too. A caller who sets none gets the date of the
# newest changelog entry, so that two builds of the same source, on any
# day, give the same bytes.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_SENTENCE_REPORT_RELEASE_EPOCH}")
endif()
set(epoch "$ENV{SOURCE_DATE_EPOCH}")
set(top "${CPACK_TOPLEVEL_DIRECTORY}")
set(packages "${CPACK_SENTENCE_REPORT_PACKAGES}")
set(name "${CPACK_PACKAGE_FILE_NAME}")

# Packages that could not all be made, or not as staged, are none of them
# left: they are one release. Nor are those an earlier run left, which
# would pass for this run's.
function(_give_up why)
  file(REMOVE_RECURSE "${packages}")
  file(REMOVE "${CPACK_SENTENCE_REPORT_BUILDINFO}" "${CPACK_SENTENCE_REPORT_BUILD}/packages-verified.txt")
  message(FATAL_ERROR "The packages of ${name} were not made: ${why}")
endfunction()
file(REMOVE_RECURSE "${packages}")
file(REMOVE "${CPACK_SENTENCE_REPORT_BUILDINFO}" "${CPACK_SENTENCE_REPORT_BUILD}/packages-verified.txt")

function(_require_tool variable name debian_package)
  find_program(${variable} ${name})
  if(NOT ${variable})
    _give_up("${name} is needed to make them (Debian: ${debian_package})")
  endif()
endfunction()

# _run(<folder> <command>... [OUTPUT_FILE <file>]): the command, run in
# the folder.
function(_run folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" OUTPUT_FILE "")
  set(ARGN ${arg_UNPARSED_ARGUMENTS})
  set(output "")
  if(arg_OUTPUT_FILE)
    set(output OUTPUT_FILE "${arg_OUTPUT_FILE}")
  endif()
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${folder}" RESULT_VARIABLE failed ${output})
  if(failed)
    list(JOIN ARGN " " command)
    _give_up("${command}: ${failed}")
  endif()
endfunction()

# _write_mtree(<file> <folders> <files>): the manifest from which bsdtar
# writes an archive, its entries sorted and each owned by root at the
# release's time. Each file's mode and contents are the caller's
# mode_of_<entry> and source_of_<entry>. Contents are named relative to
# top, where bsdtar runs.
function(_write_mtree file folders files)
  set(entries ${folders} ${files})
  list(SORT entries)
  set(manifest "#mtree\n/set uid=0 gid=0 uname=root gname=root time=${epoch}.0\n")
  foreach(entry IN LISTS entries)
    if(entry IN_LIST folders)
      string(APPEND manifest "${entry} type=dir mode=0755\n")
    else()
      string(APPEND manifest
             "${entry} type=file mode=${mode_of_${entry}} contents=${source_of_${entry}}\n")
    endif()
  endforeach()
  file(WRITE "${file}" "${manifest}")
endfunction()

# _tar_gz(<folder> <mtree manifest> <package>): the gzipped tar that the
# manifest, in the folder, states. A tar written as plain ustar holds no
# access or change times, and gzip --no-name no time of its own.
function(_tar_gz folder manifest package)
  execute_process(
    COMMAND "${BSDTAR}" -c -f - --format ustar "@${manifest}"
    COMMAND "${GZIP}" -9 --no-name
    WORKING_DIRECTORY "${folder}"
    OUTPUT_FILE "${package}"
    RESULTS_VARIABLE results)
  if(NOT results MATCHES "^0;0$")
    _give_up("bsdtar | gzip, making ${package}: ${results}")
  endif()
endfunction()

# A new empty folder of that name below top.
function(_new_folder name)
  file(REMOVE_RECURSE "${top}/${name}")
  file(MAKE_DIRECTORY "${top}/${name}")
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

# _stage(<components>...): installs each component, stripped, into
# staging/<component> below top, once for every package.
function(_stage)
  _new_folder(staging)
  foreach(component IN LISTS ARGN)
    _run("${top}" "${CMAKE_COMMAND}" --install "${CPACK_SENTENCE_REPORT_BUILD}"
         --component "${component}" --prefix "${top}/staging/${component}" --strip)
  endforeach()
endfunction()

# _staged(<components>...): what a package of those components holds,
# each path as below the installed tree: staged_folders and staged_files
# in the caller, and source_of_<path>, where that file was staged below
# top.
macro(_staged)
  set(staged_folders "")
  set(staged_files "")
  foreach(component IN ITEMS ${ARGN})
    _list_tree("${top}/staging/${component}" "")
    foreach(path IN LISTS files)
      set("source_of_${path}" "staging/${component}/${path}")
    endforeach()
    list(APPEND staged_folders ${folders})
    list(APPEND staged_files ${files})
  endforeach()
  list(REMOVE_DUPLICATES staged_folders)
  list(SORT staged_folders)
  list(REMOVE_DUPLICATES staged_files)
  list(SORT staged_files)
endmacro()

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

# _expect_sorted_and_owned_by_root(<what> <archive>): its entries, as
# bsdtar lists them, are sorted by name and owned by root, as every build
# of the same source makes them. (A .deb's files are in its data.tar.)
function(_expect_sorted_and_owned_by_root what archive)
  execute_process(COMMAND "${BSDTAR}" -t -v --numeric-owner -f "${archive}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
  if(failed)
    _give_up("bsdtar cannot list ${what}: ${failed}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  set(names "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[^ ]+ +[0-9]+ +0 +0 ")
      _give_up("${what} holds an entry not owned by root: ${line}")
    endif()
    # Its name follows the mode, links, owner, group, size and time; a
    # folder's ends with a /, which is no part of the name it is sorted by.
    string(REGEX REPLACE "^[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +" "" entry "${line}")
    string(REGEX REPLACE "/$" "" entry "${entry}")
    list(APPEND names "${entry}")
  endforeach()
  set(sorted ${names})
  list(SORT sorted)
  if(NOT names STREQUAL sorted)
    _give_up("${what}: its entries are not sorted by name")
  endif()
endfunction()

# _expect_documents(<what> <files> <file>...): the package holds each file
# that every package of its kind must: the program and what a user and a
# packager read beside it.
function(_expect_documents what files)
  foreach(path IN LISTS ARGN)
    if(NOT path IN_LIST files)
      _give_up("${what} lacks ${path}, which every such package holds")
    endif()
  endforeach()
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

# The .deb's control file: its fields in the order they have always had,
# the description a line of its summary and its own lines below, then
# those that follow from what the link took (cmake/third-party.py).
function(_control size variable)
  if(NOT EXISTS "${CPACK_SENTENCE_REPORT_DEBIAN_FIELDS}")
    _give_up("${CPACK_SENTENCE_REPORT_DEBIAN_FIELDS}, which the build writes, is not there")
  endif()
  file(READ "${CPACK_SENTENCE_REPORT_DEBIAN_FIELDS}" fields)
  if(NOT fields MATCHES "(^|\n)Static-Built-Using: [^\n]+\n")
    _give_up("${CPACK_SENTENCE_REPORT_DEBIAN_FIELDS} names no Static-Built-Using")
  endif()
  string(REPLACE "\n" "\n " description "${CPACK_PACKAGE_DESCRIPTION}")
  string(REPLACE "\n \n" "\n .\n" description "${description}")
  set(${variable} "Architecture: ${CPACK_SENTENCE_REPORT_ARCHITECTURE}
Description: ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 ${description}
Maintainer: ${CPACK_PACKAGE_CONTACT}
Package: ${CPACK_PACKAGE_NAME}
Priority: optional
Section: ${CPACK_SENTENCE_REPORT_SECTION}
Version: ${CPACK_PACKAGE_VERSION}
Installed-Size: ${size}
${fields}" PARENT_SCOPE)
endfunction()

# The .deb: the components it holds, staged below usr/, made by dpkg-deb,
# then unpacked and checked.
function(_make_deb package)
  _staged(Unspecified debian)
  list(TRANSFORM staged_folders PREPEND "usr/")
  set(staged_folders usr ${staged_folders})
  set(files_in_usr "")
  foreach(path IN LISTS staged_files)
    set("source_of_usr/${path}" "${source_of_${path}}")
    list(APPEND files_in_usr "usr/${path}")
  endforeach()
  set(staged_files ${files_in_usr})

  set(tree dpkg-deb-tree)
  _new_folder("${tree}/usr")
  foreach(component IN ITEMS Unspecified debian)
    file(COPY "${top}/staging/${component}/" DESTINATION "${top}/${tree}/usr")
  endforeach()
  _run("${top}/${tree}" chmod 0755 . ${staged_folders})
  _run("${top}/${tree}" chmod 0644 ${staged_files})
  _run("${top}/${tree}" chmod 0755 "usr/${CPACK_SENTENCE_REPORT_PROGRAM}")
  _installed_size("${top}/${tree}" size)
  _md5sums("${top}/${tree}" "${staged_files}" sums)
  _control("${size}" control)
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
  _run("${top}" "${DPKG_DEB}" --fsys-tarfile "${package}" OUTPUT_FILE "${top}/data.tar")
  _expect_sorted_and_owned_by_root("the .deb" "${top}/data.tar")
  _list_tree("${top}/unpacked" "")
  _expect_folders("the .deb" "${staged_folders}" "${folders}")
  _expect_same("the .deb" "${staged_files}" "${top}/unpacked" "${files}")
  set(doc usr/share/doc/sentence-report)
  set(linked ${CPACK_SENTENCE_REPORT_LINKED_DOCUMENTS})
  list(TRANSFORM linked PREPEND "${doc}/doc/")
  list(TRANSFORM linked APPEND .gz)
  _expect_documents("the .deb" "${files}" "usr/${CPACK_SENTENCE_REPORT_PROGRAM}"
    usr/share/man/man1/sentence-report.1.gz ${doc}/README.md.gz ${doc}/copyright
    ${doc}/changelog.gz ${doc}/THIRD-PARTY-NOTICES.txt.gz ${linked})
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

# The .tar.gz or .zip: the components it holds, staged, each entry's name
# in the archive its path below the package's own top folder; bsdtar
# writes it from a manifest, then it is unpacked and checked.
function(_make_archive package format)
  _staged(${ARGN})
  set(root "${name}")
  set(entry_folders "${root}")
  set(entry_files "")
  foreach(path IN LISTS staged_folders)
    list(APPEND entry_folders "${root}/${path}")
  endforeach()
  foreach(path IN LISTS staged_files)
    set("source_of_${root}/${path}" "${source_of_${path}}")
    list(APPEND entry_files "${root}/${path}")
  endforeach()
  foreach(entry IN LISTS entry_files)
    set("mode_of_${entry}" 0644)
  endforeach()
  set("mode_of_${root}/${CPACK_SENTENCE_REPORT_PROGRAM}" 0755)
  _write_mtree("${top}/manifest.mtree" "${entry_folders}" "${entry_files}")

  # A zip records local times, hence TZ.
  if(format STREQUAL "zip")
    _run("${top}" "${CMAKE_COMMAND}" -E env TZ=UTC0
         "${BSDTAR}" -c -f "${package}" --format zip @manifest.mtree)
  else()
    _tar_gz("${top}" manifest.mtree "${package}")
  endif()

  _new_folder(unpacked)
  _run("${top}/unpacked" "${BSDTAR}" -x -f "${package}")
  _expect_sorted_and_owned_by_root("the archive" "${package}")
  _list_tree("${top}/unpacked" "")
  _expect_folders("the archive" "${entry_folders}" "${folders}")
  _expect_same("the archive" "${entry_files}" "${top}/unpacked" "${files}")
  if(format STREQUAL "zip")
    set(doc ${root}/bin)
    set(documents "${root}/${CPACK_SENTENCE_REPORT_PROGRAM}" ${doc}/README.md
                  ${doc}/LICENSE ${doc}/changelog.txt ${doc}/THIRD-PARTY-NOTICES.txt)
  else()
    set(doc ${root}/share/doc/sentence-report)
    set(documents "${root}/${CPACK_SENTENCE_REPORT_PROGRAM}" ${root}/share/man/man1/sentence-report.1.gz
                  ${doc}/README.md ${doc}/LICENSE ${doc}/changelog.gz ${doc}/THIRD-PARTY-NOTICES.txt)
  endif()
  set(linked ${CPACK_SENTENCE_REPORT_LINKED_DOCUMENTS})
  list(TRANSFORM linked PREPEND "${doc}/doc/")
  _expect_documents("the archive" "${files}" ${documents} ${linked})
endfunction()

_require_tool(FIND find findutils)
_require_tool(BSDTAR bsdtar libarchive-tools)
_require_tool(GZIP gzip gzip)
_require_tool(DPKG_DEB dpkg-deb dpkg)
_require_tool(DPKG_GENBUILDINFO dpkg-genbuildinfo dpkg-dev)
_require_tool(BASH bash bash)
find_program(GIT git)

# A release is made from a commit: the source must be what it says it is
# (cmake/source.cmake). Under CI, as CI runs and .ci/run sets, a source
# that differs makes no packages, naming each file that differs.
# Elsewhere, as where a developer tries a change, the packages are made,
# and said to be of no commit, and so no release.
include("${CMAKE_CURRENT_LIST_DIR}/source.cmake")
sentence_report_source_kind("${CPACK_SENTENCE_REPORT_SOURCE}" "${GIT}" source_kind)
set(ran_git "")
if(source_kind STREQUAL "git")
  set(ran_git "${GIT}")
  set(what_it_is "its commit (git's HEAD)")
else()
  set(what_it_is "the files that its MANIFEST lists")
endif()
sentence_report_source_changes("${CPACK_SENTENCE_REPORT_SOURCE}" "${GIT}" changes)
if(changes)
  list(JOIN changes ", " changed)
  set(why "${CPACK_SENTENCE_REPORT_SOURCE} is not ${what_it_is}: ${changed} differ")
  if("$ENV{CI}" STREQUAL "true")
    _give_up("${why}. A release is made from a commit: commit them, or put them back.")
  endif()
  message(WARNING "${why}. The packages of ${name} are made, but of no commit, and are no release.")
endif()

# Each package the platform has, with the components it holds: the .deb
# has the licence in Debian's copyright file, and lintian's overrides; the
# .tar.gz has the licence as LICENSE; everything else is in both.
set(made "")
if(CPACK_SENTENCE_REPORT_WINDOWS)
  _stage(Unspecified)
  _make_archive("${top}/${name}.zip" zip Unspecified)
  list(APPEND made "${name}.zip")
else()
  # Which overrides the .deb carries follows what lintian knows, which
  # configure asked it (cmake/packaging.cmake).
  if(NOT CPACK_SENTENCE_REPORT_LINTIAN)
    _give_up("lintian was not found when the build was configured; the .deb's overrides follow "
             "what it knows (Debian: lintian)")
  endif()
  _stage(Unspecified documents debian)
  _make_archive("${top}/${name}.tar.gz" tar.gz Unspecified documents)
  set(deb "${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}_${CPACK_SENTENCE_REPORT_ARCHITECTURE}.deb")
  _make_deb("${top}/${deb}")
  list(APPEND made "${name}.tar.gz" "${deb}")
endif()

# The source they were made of, as a tarball of the project's files:
# sentence-report-<version>.tar.gz, the same bytes from a git checkout
# and from an unpacked tarball of it, at any path, under any umask. The
# files are those that git tracks, with their modes; in an unpacked
# tarball, which has no .git, those that its MANIFEST lists, which the
# tarball carries for that, with each file's checksum (cmake/source.cmake).
# Each file is copied below top, so that the manifest names it relative
# to the folder bsdtar runs in, whatever the source tree's path.
function(_make_source_tarball package)
  set(source "${CPACK_SENTENCE_REPORT_SOURCE}")
  set(root "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}")
  sentence_report_source_files("${source}" "${GIT}" files)
  sentence_report_manifest("${source}" "${GIT}" manifest_lines)
  set(tarball_folders "")
  set(tarball_files "")
  _new_folder(source-staging)
  foreach(file IN LISTS files)
    string(REGEX REPLACE "^([0-9]+) (.*)$" "\\1;\\2" parts "${file}")
    list(GET parts 0 mode)
    list(GET parts 1 path)
    get_filename_component(parent "${path}" DIRECTORY)
    set(folder "${parent}")
    while(folder AND NOT "${root}/${folder}" IN_LIST tarball_folders)
      list(APPEND tarball_folders "${root}/${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    file(MAKE_DIRECTORY "${top}/source-staging/${parent}")
    file(COPY_FILE "${source}/${path}" "${top}/source-staging/${path}" RESULT failed)
    if(failed)
      _give_up("${source}/${path} cannot be copied: ${failed}")
    endif()
    list(APPEND tarball_files "${root}/${path}")
    set("mode_of_${root}/${path}" 0${mode})
    set("source_of_${root}/${path}" "source-staging/${path}")
  endforeach()
  file(WRITE "${top}/source-staging/MANIFEST" "${manifest_lines}")
  list(APPEND tarball_folders "${root}")
  list(APPEND tarball_files "${root}/MANIFEST")
  set("mode_of_${root}/MANIFEST" 0644)
  set("source_of_${root}/MANIFEST" "source-staging/MANIFEST")
  list(SORT tarball_folders)
  list(SORT tarball_files)
  _write_mtree("${top}/source.mtree" "${tarball_folders}" "${tarball_files}")
  _tar_gz("${top}" source.mtree "${package}")

  _new_folder(unpacked)
  _run("${top}/unpacked" "${BSDTAR}" -x -f "${package}")
  _expect_sorted_and_owned_by_root("the source tarball" "${package}")
  _list_tree("${top}/unpacked" "")
  _expect_folders("the source tarball" "${tarball_folders}" "${folders}")
  _expect_same("the source tarball" "${tarball_files}" "${top}/unpacked" "${files}")
endfunction()

# The bill of materials of the program they hold, beside them: what the
# link took, from the build's record (cmake/third-party.py bom).
if(CPACK_SENTENCE_REPORT_WINDOWS)
  set(bill "${name}.cdx.json")
else()
  set(bill "${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}_${CPACK_SENTENCE_REPORT_ARCHITECTURE}.cdx.json")
endif()
set(source_tarball "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}.tar.gz")
_make_source_tarball("${top}/${source_tarball}")
list(APPEND made "${source_tarball}")
get_filename_component(program_name "${CPACK_SENTENCE_REPORT_PROGRAM}" NAME)
_run("${top}" "${CPACK_SENTENCE_REPORT_PYTHON3}" -B -E -s "${CMAKE_CURRENT_LIST_DIR}/third-party.py" bom
     --record "${CPACK_SENTENCE_REPORT_RECORD}" --needs "${CPACK_SENTENCE_REPORT_NEEDS}"
     --sources "${CPACK_SENTENCE_REPORT_SOURCES}" --licences "${CPACK_SENTENCE_REPORT_LICENCES}"
     --program "${top}/staging/Unspecified/${CPACK_SENTENCE_REPORT_PROGRAM}" --file "${program_name}"
     --version "${CPACK_PACKAGE_VERSION}" --architecture "${CPACK_SENTENCE_REPORT_ARCHITECTURE}"
     --system "${CPACK_SENTENCE_REPORT_SYSTEM}" --release "${CPACK_SENTENCE_REPORT_RELEASE}"
     --released "${CPACK_SENTENCE_REPORT_RELEASED}" --maintainer "${CPACK_SENTENCE_REPORT_MAINTAINER}"
     --epoch "${epoch}" --output "${top}/${bill}")
list(APPEND made "${bill}")

# Each package and its checksum, as sha256sum --check reads it; and in
# the build tree the checksums of what was verified here, each package
# unpacked and compared with what was staged, which .ci/check-packages
# reads rather than comparing again.
file(MAKE_DIRECTORY "${packages}")
set(verified "")
foreach(package IN LISTS made)
  file(COPY_FILE "${top}/${package}" "${packages}/${package}")
  file(SHA256 "${top}/${package}" sum)
  file(WRITE "${packages}/${package}.sha256" "${sum}  ${package}\n")
  if(NOT package STREQUAL bill)
    string(APPEND verified "${sum}  ${package}\n")
  endif()
endforeach()
file(WRITE "${CPACK_SENTENCE_REPORT_BUILD}/packages-verified.txt" "${verified}")

# Then the .buildinfo of them all: the build environment that made them
# (cmake/buildinfo.sh), with the packages of the tools this script runs.
set(packaging_tools "${FIND}" "${DPKG_DEB}" "${BSDTAR}" "${GZIP}" "${DPKG_GENBUILDINFO}"
                    "${CPACK_SENTENCE_REPORT_PYTHON3}" ${ran_git})
execute_process(
  COMMAND "${BASH}" "${CMAKE_CURRENT_LIST_DIR}/buildinfo.sh" "${CPACK_SENTENCE_REPORT_PYTHON3}"
          "${CPACK_SENTENCE_REPORT_BUILDINFO}"
          "${packages}" "${CPACK_SENTENCE_REPORT_ARCHITECTURE}" "${CPACK_PACKAGE_CONTACT}"
          "${CPACK_SENTENCE_REPORT_CHANGELOG}" "${CPACK_SENTENCE_REPORT_BUILD_TOOLS}"
          "${CPACK_SENTENCE_REPORT_RECORD}" ${packaging_tools}
  RESULT_VARIABLE failed)
if(failed)
  _give_up("their .buildinfo could not be made: ${failed}")
endif()
