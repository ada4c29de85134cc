#!/usr/bin/env bash
# What of others' code the program holds, read from its own link: the map
# that the linker wrote (-Map) names every object file it took and every
# member it took from an archive. The build runs it after each link of the
# program (src/CMakeLists.txt), and the package step for the bill of
# materials (cmake/make-packages.cmake):
#
#   bash third-party.sh record <map> <build folder> <objdump>
#     a line for each file the link took that is not the build's own,
#     sorted, its fields parted by tabs: <source> <source version>
#     <package> <package version> <package architecture> <file>.
#     <package> is the Debian package that owns the file, <source> and its
#     version the source package its code was built from, and <file> the
#     file, <archive>(<member>) for a member of an archive, with . and ..
#     taken out of its path. Where an archive has several members of one
#     name, the nth of them is <member>#<n>, as `ar xN <n>` counts them.
#   bash third-party.sh depends <map> <program> <readelf>
#     the .deb's Depends of a program linked against the shared glibc
#   bash third-party.sh notices <map> <build folder> <sources table> <folder> <objdump>
#                               [<program> <readelf>]
#     writes into <folder> the record (third-party.record), the notices of
#     the sources it names (THIRD-PARTY-NOTICES.txt) and the .deb's fields
#     that follow from it (debian-fields); with <program>, which links the
#     shared glibc, also the .deb's Depends on the C library's package, and
#     what the program needs at run time (third-party.needs: the package,
#     the version, and the source and version of the library it was linked
#     with), which is empty for a static program.
#   bash third-party.sh stanzas <copyright file> <sources file>
#     the parts of a machine-readable copyright file that cover the code of
#     the source files named, a line each (stanzas, below)
#   bash third-party.sh bom <record> <needs> <sources table> <program> <version> <architecture>
#                           <release> <epoch> <output>
#     the program's bill of materials, in CycloneDX's JSON (below)
#     Where Debian's dpkg-query is missing, the notices name the files the
#     program holds, and the record and the fields are empty.
#
# A file that no package owns, a package with no copyright file, or a
# file that no row of the table (cmake/third-party-sources.txt) takes
# stops it, naming the file, its package and its source, and nothing is
# written. The build's own objects (named relative to the build folder, or
# below it) are not another's code, and a shared library is not held:
# the program only names it. Which package holds a file, and of which
# source: cmake/debian-packages.sh.
set -euo pipefail
# dpkg-query, objdump and readelf word their output in the user's
# language, and gettext follows LANGUAGE under every locale but C.
export LC_ALL=C
unset LANGUAGE
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=cmake/debian-packages.sh
source "$here/debian-packages.sh"

fail() {
  echo "third-party.sh: $*" >&2
  exit 1
}

# held <map> <build folder>: each file the link took that is not the
# build's own, in the map's order, as <file>, or as <archive>(<member>),
# a tab and the symbol that the link took the member for.
held() {
  local map=$1 build=$2
  [[ -r $map ]] || fail "cannot read the link map $map"
  grep -q '^Linker script and memory map$' "$map" ||
    fail "$map is not a map that GNU ld wrote: it has no 'Linker script and memory map'"
  # The folder reaches awk through its environment, which takes it as it
  # is, where -v would read backslashes in it as escapes.
  BUILD_FOLDER="$build/" awk '
    BEGIN { build = ENVIRON["BUILD_FOLDER"] }
    function own(path) { return path !~ /^\// || substr(path, 1, length(build)) == build }
    # The members: a line of its own each, "<archive>(<member>)", which the
    # object that needed it, and the symbol, follow, on the same line where
    # both are short.
    function taken(member, why) {
      match(why, /\([^()]*\)[ \t]*$/)
      symbol = substr(why, RSTART + 1, RLENGTH - 2)
      sub(/\)[ \t]*$/, "", symbol)
      if (!own(member)) print member "\t" symbol
    }
    /^Archive member included to satisfy reference by file \(symbol\)$/ { members = 1; next }
    members && /^$/ { if (seen) members = 0; next }
    members && /^[^ \t]/ {
      seen = 1
      if (match($0, /\)[ \t]/)) { taken(substr($0, 1, RSTART), substr($0, RSTART + 1)); pending = "" }
      else pending = $0
      next
    }
    members && pending != "" { taken(pending, $0); pending = ""; next }
    # Each input file; only an object is taken whole.
    /^LOAD / {
      path = substr($0, 6)
      if (path == "linker stubs" || path ~ /\.a$/ || path ~ /\.so(\.[0-9]+)*$/ || own(path)) next
      print path
    }' "$map"
}

# nth_of_its_name <archive> <member> <symbol> <objdump>: which member of
# that name in the archive defines the symbol, counted from 1 as objdump
# lists them, in the archive's order.
nth_of_its_name() {
  local archive=$1 member=$2 symbol=$3 objdump=$4 n
  n=$("$objdump" --syms "$archive" 2>/dev/null | awk -v member="$member" -v symbol="$symbol" '
    /^[^ \t].*:[ \t]+file format / {
      name = $0; sub(/:[ \t]+file format .*/, "", name)
      within = name == member
      if (within) count++
      next
    }
    within && $NF == symbol && $0 !~ /\*UND\*/ { print count; exit }')
  [[ -n $n ]] || fail "$objdump finds no member $member of $archive that defines $symbol"
  echo "$n"
}

# record <map> <build folder> <objdump>
record() {
  local entry symbol file member package answer count
  local -A package_of=() source_of_package=() version_of_package=() path_of=() times=()
  held "$1" "$2" >"$scratch/held"
  [[ -s $scratch/held ]] || fail "$1 names no file that the link took"
  # A member named twice was taken twice: two members of one name.
  while IFS=$'\t' read -r entry _; do times[$entry]=$((${times[$entry]:-0} + 1)); done <"$scratch/held"
  while IFS=$'\t' read -r entry symbol; do
    file=$entry member=""
    [[ $entry =~ ^(.*)\(([^()]*)\)$ ]] && file=${BASH_REMATCH[1]} member=${BASH_REMATCH[2]}
    if [[ -z ${package_of[$file]:-} ]]; then
      package_of[$file]=$(owner "$file") || exit
      path_of[$file]=$(realpath -m -s -- "$file")
    fi
    package=${package_of[$file]}
    if [[ -z ${source_of_package[$package]:-} ]]; then
      source_of_package[$package]=$(source_of "$package") || exit
      # shellcheck disable=SC2016 # dpkg-query's own fields
      version_of_package[$package]=$("$dpkg_query" --show --showformat='${Version}\t${Architecture}\n' \
        -- "$package") || fail "dpkg-query does not know the package $package"
    fi
    if [[ -n $member ]]; then
      if ((${times[$entry]} > 1)); then
        count=$(nth_of_its_name "$file" "$member" "$symbol" "$3") || exit
        ((count == 1)) || member+="#$count"
      fi
      member="($member)"
    fi
    answer=${source_of_package[$package]}
    printf '%s\t%s\t%s\t%s\t%s\n' "${answer% *}" "${answer#* }" "$package" \
      "${version_of_package[$package]}" "${path_of[$file]}$member"
  done <"$scratch/held"
}

# row_of <table> <source> <file>: the notice and licence columns of the
# first row of the table for the source whose held pattern takes the
# file, its name as <archive>(<member>) for a member, parted by a tab.
row_of() {
  local table=$1 source=$2 name
  name=$(sed 's|^.*/\([^/]*([^()]*)\)$|\1|; s|^.*/||' <<<"$3")
  awk -v source="$source" -v name="$name" '
    { sub(/#.*/, "") }
    NF >= 4 && $1 == source {
      pattern = $2; gsub(/[.+^$|{}]/, "\\\\&", pattern); gsub(/\(/, "\\(", pattern)
      gsub(/\)/, "\\)", pattern); gsub(/\*/, ".*", pattern); gsub(/\?/, ".", pattern)
      if (name ~ "^" pattern "$") {
        licence = $4; for (i = 5; i <= NF; i++) licence = licence " " $i
        print $3 "\t" licence; found = 1; exit
      }
    }
    END { exit !found }' "$table"
}

# classify <record> <table>: the record, each line with the notice and
# licence of its row put before it, parted by tabs; a file that no row
# takes stops it.
classify() {
  local record=$1 table=$2 line row source version package file
  while IFS= read -r line; do
    IFS=$'\t' read -r source version package _ _ file <<<"$line"
    row=$(row_of "$table" "$source" "$file") ||
      fail "$file, which the link took, is of the package $package, built from the source" \
        "package $source (version $version), which no row of $table takes"
    [[ $row == yes$'\t'* || $row == no$'\t'* ]] ||
      fail "$table: the notice of $source is '${row%%$'\t'*}', not yes or no"
    printf '%s\t%s\n' "$row" "$line"
  done <"$record"
}

# source_path <file> <objdump>: the source file that an object, or a
# member of an archive, was compiled from, as its debug information
# names it (mingw-w64's do: ./mingw-w64-crt/gdtoa/gdtoa.c), without the
# ./ before it. For an object that names none: nothing (an empty line)
# for a stub of a DLL's import library, which dlltool made from the DLL's
# list of functions and which holds its import tables alone (.idata);
# ? for any other (musl's libc.a members name none).
source_path() {
  local file=$1 objdump=$2 object name
  object=$file
  if [[ $file =~ ^(.*)\(([^()#]*)(#([0-9]+))?\)$ ]]; then
    object="$scratch/objects/${BASH_REMATCH[2]}"
    mkdir -p "$scratch/objects"
    (cd "$scratch/objects" && ar xN "${BASH_REMATCH[4]:-1}" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}") ||
      fail "ar cannot take ${BASH_REMATCH[2]} out of ${BASH_REMATCH[1]}"
  fi
  name=$("$objdump" --dwarf=info "$object" 2>/dev/null | awk '/DW_AT_name/ {
    sub(/^.*DW_AT_name[ \t]*:[ \t]*(\([^)]*\):)?[ \t]*/, ""); sub(/^\.\//, ""); print; exit }')
  if [[ -n $name ]]; then
    echo "$name"
  elif grep -q ' \.idata\$' <<<"$("$objdump" --section-headers "$object" 2>/dev/null)"; then
    echo
  else
    echo "?"
  fi
  [[ $object == "$file" ]] || rm -f "$object"
}

# stanzas <copyright file> <source paths>: the parts of a machine-readable
# copyright file (DEP-5) that cover the code of those source files. The
# paths are a line each, as source_path gives them. For each path, that
# is the last Files paragraph whose pattern it matches, as DEP-5 has it.
# For an import stub (an empty line), it is the paragraph of Files: *.
# Where a file's source is not known (?), it is every Files paragraph but
# those of debian/*, which hold none of the code. Then come the License
# paragraphs that those name, each once, so that each licence's text is
# there once.
stanzas() {
  awk -v paths_file="$2" '
    function flush() {
      if (text == "") return
      n++; body[n] = text; files[n] = files_field; licence[n] = licence_field
      text = ""; files_field = ""; licence_field = ""; field = ""
    }
    # DEP-5 patterns: * is any run of characters, / too; ? any one.
    function matches(path, pattern) {
      gsub(/[.+^$|(){}\[\]\\]/, "\\\\&", pattern)
      gsub(/\*/, ".*", pattern); gsub(/\?/, ".", pattern)
      return path ~ ("^" pattern "$")
    }
    /^[ \t]*$/ { flush(); next }
    /^[^ \t]/ { field = $1; sub(/:$/, "", field) }
    {
      text = text $0 "\n"
      value = $0; sub(/^[^ \t][^:]*:[ \t]*/, "", value)
      if (field == "Files") files_field = files_field " " value
      if (field == "License" && /^License:/) licence_field = value
    }
    END {
      flush()
      while ((getline path < paths_file) > 0) { paths[++count] = path }
      for (p = 1; p <= n; p++) if (files[p] != "") {
        split(files[p], patterns, " ")
        for (i in patterns) if (patterns[i] == "*") catch_all = p
      }
      for (c = 1; c <= count; c++) if (paths[c] == "?") unknown = 1
      if (unknown) {
        for (p = 1; p <= n; p++) if (files[p] != "") {
          k = split(files[p], patterns, " "); ours = 0
          for (i = 1; i <= k; i++) if (patterns[i] !~ /^debian\//) ours = 1
          if (ours) taken[p] = 1
        }
      }
      for (c = 1; c <= count && !unknown; c++) {
        chosen = paths[c] == "" ? catch_all : 0
        for (p = 1; paths[c] != "" && p <= n; p++) if (files[p] != "") {
          k = split(files[p], patterns, " ")
          for (i = 1; i <= k; i++) if (matches(paths[c], patterns[i])) chosen = p
        }
        if (chosen) taken[chosen] = 1
      }
      # The licences those name, "A and B", "A or B"; a License paragraph
      # with no Files field holds the text of one.
      for (p = 1; p <= n; p++) if (taken[p]) {
        k = split(licence[p], names, / (and|or) |, */)
        for (i = 1; i <= k; i++) named[names[i]] = 1
      }
      for (p = 1; p <= n; p++) {
        if (files[p] == "" && licence[p] != "" && (licence[p] in named) && body[p] !~ /^Format:/) taken[p] = 1
        if (taken[p]) printf "%s%s", (printed++ ? "\n" : ""), body[p]
      }
    }' "$1"
}

# is_dep5 <copyright file>: whether it is in Debian's machine-readable format.
is_dep5() { head -n 1 "$1" | grep -q '^Format: https\?://www\.debian\.org/doc/packaging-manuals/copyright-format/'; }

# The files of one group (a source, and a notice and licence), a line a
# package: "<package>\t<files>", with the files as a person reads them:
# each object by its name, each archive's members counted.
held_in_words() {
  awk -F '\t' '
    {
      package = $5; file = $8; sub(/^.*\//, "", file)
      if (!(package in seen)) { seen[package]; order[++n] = package }
      if (match(file, /\([^()]*\)$/)) {
        archive = substr(file, 1, RSTART - 1)
        if (!((package, archive) in members)) archives[package] = archives[package] "\t" archive
        members[package, archive]++
      } else objects[package] = objects[package] "\t" file
    }
    function listed(items,    count, list, i, text) {
      count = split(substr(items, 2), list, "\t")
      for (i = 1; i <= count; i++)
        text = text (i == 1 ? "" : i == count ? " and " : ", ") list[i]
      return text
    }
    END {
      for (p = 1; p <= n; p++) {
        package = order[p]; words = ""
        k = split(substr(archives[package], 2), list, "\t")
        for (i = 1; i <= k; i++)
          words = words "\t" members[package, list[i]] " member" (members[package, list[i]] == 1 ? "" : "s") " of " list[i]
        print package "\t" listed(objects[package] words)
      }
    }'
}

# What a licence with an exception is, and what it asks of whoever ships
# the program: nothing.
exception_words() {
  case $1 in
    *"WITH GCC-exception-3.1")
      echo "the GNU GPL, version 3 or later, with the GCC Runtime Library Exception,
version 3.1. The exception lets whoever ships a program that GCC compiled ship it,
with these parts of gcc's runtime in it, under terms of their own choice: it
asks nothing of them." ;;
    *"WITH LLVM-exception")
      echo "the Apache License 2.0 with the LLVM exception. The exception lets whoever
ships a program that holds these parts of LLVM's runtimes ship it without the
notices and the statement of changes that the licence would ask for: it asks
nothing of them." ;;
    LicenseRef-glibc-link-exception)
      echo "the GNU LGPL, version 2.1 or later, with an exception that glibc's start files
and the routines it links into every program carry, for which SPDX has no id: \"the Free Software Foundation gives you
unlimited permission to link the compiled version of this file with other
programs, and to distribute those programs without any restriction coming from
the use of this file\". It asks nothing of whoever ships the program." ;;
    *) fail "cmake/third-party-sources.txt: '$1' asks no notice, and this script has no words" \
      "for why" ;;
  esac
}

# section <classified record> <source> <version> <notice> <licence> <objdump>:
# the notices of one group of a source's files.
section() {
  local classified=$1 source=$2 version=$3 notice=$4 licence=$5 objdump=$6 package copyright
  local files file path dep5 words
  printf '%s\n%s %s\n%s\n\n' "$rule" "$source" "$version" "$rule"
  awk -F '\t' -v s="$source" -v n="$notice" -v l="$licence" '$3 == s && $1 == n && $2 == l' \
    "$classified" >"$scratch/group"
  while IFS=$'\t' read -r package files; do
    copyright=/usr/share/doc/${package%%:*}/copyright
    dep5=no
    [[ $notice == yes ]] && is_dep5 "$copyright" && dep5=yes
    fmt -w 78 <<<"The program holds $files, of Debian's package ${package%%:*}, built from its
source package $source, version $version:"
    # Each file by its name, an archive's member as <archive>(<member>), and
    # where the copyright file is to be read by the sources, the source it
    # was compiled from, as source_path gives it.
    : >"$scratch/sources"
    while IFS=$'\t' read -r _ _ _ _ p _ _ file; do
      [[ $p == "$package" ]] || continue
      path="?"
      if [[ $dep5 == yes ]]; then
        path=$(source_path "$file" "$objdump") || exit
        echo "$path" >>"$scratch/sources"
      fi
      file=${file##*/}
      case $path in
        "?") echo "    $file" ;;
        "") echo "    $file, a stub of a DLL's import library" ;;
        *) echo "    $file, compiled from $path" ;;
      esac
    done <"$scratch/group"
    echo
    if [[ $notice == no ]]; then
      continue
    elif [[ $dep5 == no ]]; then
      fmt -w 78 <<<"Their licence, $licence, asks that its notice go with the program. Here is
the copyright file of Debian's package ${package%%:*}, whole:"
      echo
      cat "$copyright"
    elif grep -qx '?' "$scratch/sources"; then
      fmt -w 78 <<<"Their licence, $licence, asks that its notice go with the program. Not every
one of these files names the source it was compiled from. So here is every part
of the copyright file of Debian's package ${package%%:*} that covers its code
(all but those of its debian/ folder), with the licences they name:"
      echo
      stanzas "$copyright" "$scratch/sources"
    else
      fmt -w 78 <<<"Their licence, $licence, asks that its notice go with the program. Here are
the parts of the copyright file of Debian's package ${package%%:*} that cover
the sources they were compiled from, with the licences they name.$(
        grep -qx '' "$scratch/sources" && echo " The stubs of DLLs' import libraries, which dlltool
made from the DLLs' lists of functions, name no source, and fall under its part
for all files (Files: *).")"
      echo
      stanzas "$copyright" "$scratch/sources"
    fi
  done < <(held_in_words <"$scratch/group")
  if [[ $notice == no ]]; then
    words=$(exception_words "$licence") || exit
    fmt -w 78 <<<"Their licence is $licence: $words"
  fi
}

# The groups of a classified record: "<source>\t<version>\t<notice>\t<licence>".
groups_of() { awk -F '\t' '{ print $3 "\t" $4 "\t" $1 "\t" $2 }' "$1" | sort -u; }

# Built-Using names the source of code whose GNU licence, having no
# exception, asks that its source be offered.
asks_for_source() { [[ $1 =~ (^|[ (])(A|L)?GPL-[0-9.]+(-only|-or-later)?($|[ )]) && $1 != *" WITH "* ]]; }

# copyright_files_present <record>: every package the record names has its
# copyright file, which the notices quote.
copyright_files_present() {
  local package
  while read -r package; do
    [[ -f /usr/share/doc/${package%%:*}/copyright ]] ||
      fail "the package $package, of $(awk -F '\t' -v p="$package" '$3 == p { print $1; exit }' \
        "$1"), has no copyright file (/usr/share/doc/${package%%:*}/copyright)"
  done < <(cut -f 3 "$1" | sort -u)
}

# notices_text <classified record> <objdump>: THIRD-PARTY-NOTICES.txt, a
# summary of each group of files, then each group's notices.
notices_text() {
  local classified=$1 objdump=$2 source version notice licence held owed
  echo "sentence-report: the code of others that its program holds"
  echo
  fmt -w 78 <<<"The program is linked, in part or whole, statically: besides its own code it
holds code of others, as its link took it. Here is each part, its Debian
source package and version, its licence (as SPDX names it), what of it the
program holds, and whether its notice is owed; then the notices themselves."
  echo
  while IFS=$'\t' read -r source version notice licence; do
    held=$(awk -F '\t' -v s="$source" -v n="$notice" -v l="$licence" '$3 == s && $1 == n && $2 == l' \
      "$classified" | held_in_words | awk -F '\t' '{ sub(/:.*/, "", $1); print $2 " of " $1 }' |
      paste -s -d ';' | sed 's/;/; /g')
    if [[ $notice == yes ]]; then owed="its notice is owed: below"; else owed="no notice is owed (below)"; fi
    fmt -w 76 <<<"- $source $version, $licence: $held; $owed." | sed '2,$s/^/  /'
  done < <(groups_of "$classified")
  while IFS=$'\t' read -r source version notice licence; do
    echo
    section "$classified" "$source" "$version" "$notice" "$licence" "$objdump"
  done < <(groups_of "$classified")
}

# debian_fields <classified record> <depends>: the .deb's fields that the
# record makes: Depends (where given), Static-Built-Using, naming each
# source the program holds code of, and Built-Using, naming those whose
# licence asks that their source be offered.
debian_fields() {
  local classified=$1 depends=$2 source version licence static_built_using=() built_using=()
  local -A named=() offered=()
  while IFS=$'\t' read -r source version _ licence; do
    if [[ -z ${named[$source]:-} ]]; then
      named[$source]=1
      static_built_using+=("$source (= $version)")
    fi
    if asks_for_source "$licence" && [[ -z ${offered[$source]:-} ]]; then
      offered[$source]=1
      built_using+=("$source (= $version)")
    fi
  done < <(groups_of "$classified")
  [[ -z $depends ]] || echo "Depends: $depends"
  echo "Static-Built-Using: $(joined ", " "${static_built_using[@]}")"
  ((${#built_using[@]} == 0)) || echo "Built-Using: $(joined ", " "${built_using[@]}")"
}

# notices <map> <build folder> <table> <folder> <objdump> [<program> <readelf>]
notices() {
  local map=$1 build=$2 table=$3 folder=$4 objdump=$5 program=${6:-} readelf=${7:-}
  local needs package version here source depends=""
  rm -f "$folder/third-party.record" "$folder/third-party.needs" "$folder/THIRD-PARTY-NOTICES.txt" \
    "$folder/debian-fields"
  if ! command -v "$dpkg_query" >/dev/null; then
    without_dpkg "$map" "$build" "$folder"
    return
  fi
  [[ -r $table ]] || fail "cannot read the table of sources $table"
  record "$map" "$build" "$objdump" >"$scratch/unsorted"
  sort "$scratch/unsorted" >"$scratch/record"
  classify "$scratch/record" "$table" >"$scratch/classified"
  copyright_files_present "$scratch/record"
  # What the program needs at run time: the C library's package, the
  # version, and the source of the library it was linked with here.
  : >"$scratch/third-party.needs"
  if [[ -n $program ]]; then
    needs=$(shared_needs "$map" "$program" "$readelf") || exit
    IFS=$'\t' read -r package version here <<<"$needs"
    depends="$package (>= $version)"
    source=$(source_of "$here") || exit
    printf '%s\t%s\t%s\n' "$package" "$version" "${source/ /$'\t'}" >"$scratch/third-party.needs"
  fi
  notices_text "$scratch/classified" "$objdump" >"$scratch/THIRD-PARTY-NOTICES.txt"
  debian_fields "$scratch/classified" "$depends" >"$scratch/debian-fields"
  mkdir -p "$folder"
  mv "$scratch/record" "$folder/third-party.record"
  mv "$scratch/third-party.needs" "$scratch/THIRD-PARTY-NOTICES.txt" "$scratch/debian-fields" \
    "$folder/"
}

# joined <separator> <item>...: the items with the separator between them.
joined() {
  local separator=$1 result=$2 item
  shift 2
  for item in "$@"; do result+="$separator$item"; done
  echo "$result"
}

# without_dpkg <map> <build folder> <folder>: where Debian's package
# records are missing, the notices name the files the program holds, as
# the map gives them, and say what they cannot; the record and the
# fields are empty, and no package can be made of them.
without_dpkg() {
  local map=$1 build=$2 folder=$3
  held "$map" "$build" | cut -f 1 >"$scratch/held"
  {
    echo "sentence-report: the code of others that its program holds"
    echo
    fmt -w 78 <<<"The program is linked, in part or whole, statically: besides its own code it
holds code of others, from the files below, as its link took them. This build
ran where Debian's package records (dpkg-query) are missing, so it cannot name
the package each file came from, nor give its licence: see the copyright notices
of the C library and the compiler that built it."
    echo
    sed 's/^/    /' "$scratch/held"
  } >"$scratch/THIRD-PARTY-NOTICES.txt"
  mkdir -p "$folder"
  : >"$folder/third-party.record"
  : >"$folder/third-party.needs"
  : >"$folder/debian-fields"
  mv "$scratch/THIRD-PARTY-NOTICES.txt" "$folder/"
}

# loaded <map>: each shared library the link loaded, as the map names it.
loaded() {
  awk '/^LOAD / { path = substr($0, 6); if (path ~ /\.so(\.[0-9]+)*$/) print path }' "$1"
}

# shared_needs <map> <program> <readelf>: what a program linked against
# the shared glibc needs, read as dpkg-shlibdeps reads it. Each shared
# library the program needs is the one of that soname that the link
# loaded (the map). The shlibs file of the package that holds it names
# the package that a system has it in (a cross toolchain's
# libc6.1-alpha-cross names libc6.1). That package is the C library's,
# and the .deb depends on it at the newest GLIBC_ version among the
# program's symbols. A program that needs a library of another package
# stops it, as the .deb depends on nothing else. Prints the package, the
# version and the package that holds the library here, parted by tabs.
shared_needs() {
  local map=$1 program=$2 readelf=$3 dynamic path soname needed package name version line
  local depends="" here="" newest
  local -A path_of=()
  dynamic=$("$readelf" --dynamic --wide "$program") || fail "$readelf cannot read $program"
  grep -q '(NEEDED)' <<<"$dynamic" || fail "$readelf names no shared library that $program needs"
  while IFS= read -r path; do
    # A linker script (libc.so) has no soname; readelf cannot read it.
    soname=$("$readelf" --dynamic --wide "$path" 2>/dev/null |
      sed -n 's/.*(SONAME).*Library soname: \[\(.*\)\]$/\1/p') || true
    # The file itself, which its package holds, not a link to it, which
    # may be of the development package.
    [[ -z $soname ]] || path_of[$soname]=$(realpath -- "$path")
  done < <(loaded "$map")
  while IFS= read -r needed; do
    [[ -n ${path_of[$needed]:-} ]] ||
      fail "$program needs $needed, which the link's map names no library of"
    package=$(owner "${path_of[$needed]}") || exit
    [[ $needed =~ ^(.+)\.so\.([0-9.]+)$ ]] || fail "$needed is no soname of the form <name>.so.<version>"
    name=${BASH_REMATCH[1]} version=${BASH_REMATCH[2]}
    line=$("$dpkg_query" --control-show "$package" shlibs 2>/dev/null |
      awk -v name="$name" -v version="$version" '$1 == name && $2 == version { print $3; exit }') ||
      true
    [[ -n $line ]] || fail "the shlibs of $package name no package for $needed"
    line=${line%%:*}
    [[ -z $depends || $depends == "$line" ]] ||
      fail "$program needs libraries of two packages, $depends and $line ($needed); its .deb" \
        "depends on the C library's alone"
    depends=$line here=$package
  done < <(sed -n 's/.*(NEEDED).*Shared library: \[\(.*\)\]$/\1/p' <<<"$dynamic")
  newest=$("$readelf" --version-info --wide "$program" | grep -o 'Name: GLIBC_[0-9][0-9.]*' |
    sed 's/^Name: GLIBC_//' | sort -t . -k 1,1n -k 2,2n -k 3,3n | tail -n 1) ||
    fail "$readelf cannot read $program"
  [[ -n $newest ]] || fail "$readelf names no GLIBC_ version that $program needs"
  printf '%s\t%s\t%s\n' "$depends" "$newest" "$here"
}

# shared_depends <map> <program> <readelf>: the .deb's Depends, from shared_needs.
shared_depends() {
  local needs package version
  needs=$(shared_needs "$@") || exit
  IFS=$'\t' read -r package version _ <<<"$needs"
  echo "$package (>= $version)"
}

# purl <package> <version> <architecture> <release>: the package URL of a
# Debian package (pkg:deb/debian/...), percent-encoded as packageurl-js,
# the package URL's reference library, writes it: a version keeps its :
# and +. No version where none is given, no distro where the release is
# not known.
purl() {
  jq -rn --arg name "$1" --arg version "$2" --arg arch "$3" --arg release "$4" \
    '"pkg:deb/debian/\($name | @uri)"
     + (if $version == "" then "" else "@\($version | @uri | gsub("%3A"; ":") | gsub("%2B"; "+"))" end)
     + "?arch=\($arch | @uri)" + (if $release == "" then "" else "&distro=debian-\($release)" end)'
}

# uuid5 <text>: the name-based UUID (RFC 4122, version 5) of the text, in
# the URL namespace, so that the same bill gets the same serial number.
uuid5() {
  local hash
  hash=$({ printf '\x6b\xa7\xb8\x11\x9d\xad\x11\xd1\x80\xb4\x00\xc0\x4f\xd4\x30\xc8'; printf '%s' "$1"; } |
    sha1sum | cut -c 1-32)
  printf '%s-%s-5%s-%x%s-%s\n' "${hash:0:8}" "${hash:8:4}" "${hash:13:3}" \
    $(((16#${hash:16:2} & 0x3f) | 0x80)) "${hash:18:2}" "${hash:20:12}"
}

# bom <record> <needs> <table> <program> <version> <architecture> <release> <epoch> <output>:
# the CycloneDX 1.6 bill of materials of the program, in JSON. It holds:
#  - the program, with its hashes;
#  - a component for each Debian package whose files the record names,
#    linked statically: its package URL, its licence as the table gives it
#    for those files, the source its code was built from as its ancestor,
#    and the files held as evidence;
#  - for a program that needs the shared glibc (needs), the C library's
#    package, linked dynamically, with no version of its own. Its property
#    sentence-report:depends says which versions do, as the .deb's
#    Depends does. (CycloneDX 1.6 has no version range for a component.)
# The composition is complete: that is all the program holds and needs.
# Its time is the epoch given, and its serial number a UUID of its
# contents.
bom() {
  local record=$1 needs=$2 table=$3 program=$4 version=$5 architecture=$6 release=$7 epoch=$8
  local output=$9 package arch source source_version licences package_version row expressions
  [[ -r $record && -r $needs && -r $program ]] || fail "cannot read $record, $needs or $program"
  command -v jq >/dev/null || fail "jq was not found; it writes the bill of materials (Debian: jq)"
  classify "$record" "$table" >"$scratch/classified"
  : >"$scratch/components"
  while IFS=$'\t' read -r package package_version arch; do
    IFS=$'\t' read -r source source_version < <(awk -F '\t' -v p="$package" '$5 == p { print $3 "\t" $4; exit }' \
      "$scratch/classified")
    # The licences of its files: one, or each in brackets, joined by AND.
    mapfile -t expressions < <(awk -F '\t' -v p="$package" '$5 == p { print $2 }' \
      "$scratch/classified" | sort -u)
    licences=${expressions[0]}
    if ((${#expressions[@]} > 1)); then
      licences=$(printf '(%s) AND ' "${expressions[@]}")
      licences=${licences% AND }
    fi
    awk -F '\t' -v p="$package" '$5 == p { print $8 }' "$scratch/classified" |
      jq -R . | jq -s --arg name "${package%%:*}" --arg version "$package_version" \
        --arg purl "$(purl "${package%%:*}" "$package_version" "$arch" "$release")" \
        --arg source "$source" --arg source_version "$source_version" \
        --arg source_purl "$(purl "$source" "$source_version" source "$release")" \
        --arg licences "$licences" '{
          type: "library", "bom-ref": $purl, name: $name, version: $version, purl: $purl,
          licenses: [{expression: $licences}],
          pedigree: {ancestors: [{type: "library", name: $source, version: $source_version,
                                  purl: $source_purl}]},
          evidence: {occurrences: [.[] | {location: .}]},
          properties: [{name: "sentence-report:linked", value: "statically"}]}' >>"$scratch/components"
  done < <(cut -f 3,4,5 "$record" | sort -u)
  while IFS=$'\t' read -r package version_needed source source_version; do
    row=$(row_of "$table" "$source" "*") || fail "no row of $table takes the shared library of $source"
    jq -n --arg name "$package" --arg range ">= $version_needed" \
      --arg purl "$(purl "$package" "" "$architecture" "$release")" \
      --arg source "$source" --arg source_version "$source_version" \
      --arg source_purl "$(purl "$source" "$source_version" source "$release")" \
      --arg licence "${row#*$'\t'}" '{
        type: "library", "bom-ref": $purl, name: $name, purl: $purl, scope: "required",
        description: "The shared C library, which the program needs at run time: \($name) (\($range))",
        licenses: [{expression: $licence}],
        pedigree: {ancestors: [{type: "library", name: $source, version: $source_version,
                                purl: $source_purl}]},
        properties: [{name: "sentence-report:linked", value: "dynamically"},
                     {name: "sentence-report:depends", value: "\($name) (\($range))"}]}' \
      >>"$scratch/components"
  done <"$needs"
  jq -s --arg version "$version" --arg name "$(basename "$program")" \
    --arg time "$(date --utc --date "@$epoch" +%Y-%m-%dT%H:%M:%SZ)" \
    --arg sha256 "$(sha256sum <"$program" | cut -d ' ' -f 1)" \
    --arg sha512 "$(sha512sum <"$program" | cut -d ' ' -f 1)" '{
      "$schema": "http://cyclonedx.org/schema/bom-1.6.schema.json",
      bomFormat: "CycloneDX", specVersion: "1.6", version: 1,
      metadata: {
        timestamp: $time,
        component: {type: "application", "bom-ref": "sentence-report", name: "sentence-report",
                    version: $version, licenses: [{license: {id: "MIT"}}],
                    hashes: [{alg: "SHA-256", content: $sha256}, {alg: "SHA-512", content: $sha512}],
                    properties: [{name: "sentence-report:file", value: $name}]}},
      components: .,
      dependencies: ([{ref: "sentence-report", dependsOn: [.[]."bom-ref"]}]
                     + [.[] | {ref: ."bom-ref", dependsOn: []}]),
      compositions: [{aggregate: "complete", assemblies: ["sentence-report"],
                      dependencies: ["sentence-report"]}]}' "$scratch/components" >"$scratch/bom"
  jq --arg serial "urn:uuid:$(uuid5 "$(cat "$scratch/bom")")" '{"$schema", bomFormat, specVersion,
    serialNumber: $serial} + .' "$scratch/bom" >"$output.new"
  mv "$output.new" "$output"
}

usage() {
  echo "usage: third-party.sh record <map> <build folder> <objdump>" >&2
  echo "       third-party.sh depends <map> <program> <readelf>" >&2
  echo "       third-party.sh notices <map> <build folder> <sources table> <folder> <objdump>" \
    "[<program> <readelf>]" >&2
  echo "       third-party.sh stanzas <copyright file> <sources file>" >&2
  echo "       third-party.sh bom <record> <needs> <sources table> <program> <version>" \
    "<architecture> <release> <epoch> <output>" >&2
  exit 2
}

rule="================================================================================"
case "${1:-}:$#" in
  record:4 | depends:4 | notices:6 | notices:8 | stanzas:3 | bom:10) ;;
  *) usage ;;
esac
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
case $1 in
  record)
    record "$2" "$3" "$4" >"$scratch/record"
    sort "$scratch/record"
    ;;
  depends) shared_depends "${@:2}" ;;
  notices) notices "${@:2}" ;;
  stanzas) stanzas "${@:2}" ;;
  bom) bom "${@:2}" ;;
esac
