#!/usr/bin/env bash
# What of others' code the program holds, read from its own link: the map
# that the linker wrote (-Map) names every object file it took and every
# member it took from an archive. The build runs it after each link of the
# program (src/CMakeLists.txt):
#
#   bash third-party.sh record <map> <build folder>
#     a line for each file the link took that is not the build's own:
#     <source> <version> <package> <file>, parted by tabs, sorted;
#     <package> is the Debian package that owns the file, <source> and
#     <version> the source package its code was built from, and <file> the
#     file, <archive>(<member>) for a member of an archive, with . and ..
#     taken out of its path
#   bash third-party.sh depends <map> <program> <readelf>
#     the .deb's Depends of a program linked against the shared glibc
#   bash third-party.sh notices <map> <build folder> <sources table> <folder> [<program> <readelf>]
#     writes into <folder> the record (third-party.record), the notices of
#     every source it names (THIRD-PARTY-NOTICES.txt) and the .deb's fields
#     that follow from it (debian-fields); with <program>, which links the
#     shared glibc, also the .deb's Depends on the C library's package
#
# A file that no package owns, a package with no copyright file, or a
# source that the table (cmake/third-party-sources.txt) does not name
# stops it, naming the file, its package and its source, and nothing is
# written. The build's own objects (named relative to the build folder, or
# below it) are not another's code, and a shared library is not held:
# the program only names it. Which package holds a file, and of which
# source: cmake/debian-packages.sh.
set -euo pipefail
# dpkg-query and readelf word their output in the user's language, and
# gettext follows LANGUAGE under every locale but C.
export LC_ALL=C
unset LANGUAGE
# shellcheck source=cmake/debian-packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/debian-packages.sh"

fail() {
  echo "third-party.sh: $*" >&2
  exit 1
}

# held <map> <build folder>: each file the link took that is not the
# build's own, as <file> or <archive>(<member>), in the map's order.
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
    # object that needed it follows, on the same line where both are short.
    /^Archive member included to satisfy reference by file \(symbol\)$/ { members = 1; next }
    members && /^$/ { if (seen) members = 0; next }
    members && /^[^ \t]/ {
      seen = 1
      line = $0
      if (match(line, /\)[ \t]/)) line = substr(line, 1, RSTART)
      if (!own(line)) print line
      next
    }
    # Each input file; only an object is taken whole.
    /^LOAD / {
      path = substr($0, 6)
      if (path == "linker stubs" || path ~ /\.a$/ || path ~ /\.so(\.[0-9]+)*$/ || own(path)) next
      print path
    }' "$map"
}

# record <map> <build folder>
record() {
  local entry file member package source_version
  local -A package_of=() source_of_package=() path_of=()
  held "$1" "$2" >"$scratch/held"
  [[ -s $scratch/held ]] || fail "$1 names no file that the link took"
  while IFS= read -r entry; do
    file=$entry member=""
    [[ $entry =~ ^(.*)(\([^()]*\))$ ]] && file=${BASH_REMATCH[1]} member=${BASH_REMATCH[2]}
    if [[ -z ${package_of[$file]:-} ]]; then
      package_of[$file]=$(owner "$file") || exit
      path_of[$file]=$(realpath -m -s -- "$file")
    fi
    package=${package_of[$file]}
    if [[ -z ${source_of_package[$package]:-} ]]; then
      source_of_package[$package]=$(source_of "$package") || exit
    fi
    source_version=${source_of_package[$package]}
    printf '%s\t%s\t%s\t%s\n' "${source_version% *}" "${source_version#* }" "$package" \
      "${path_of[$file]}$member"
  done <"$scratch/held"
}

# The sources of a record, "<source> <version>" a line, each once.
sources_in() { cut -f 1,2 "$1" | tr '\t' ' ' | sort -u; }

# offer_of <table> <source>: the table's offer column for the source.
offer_of() {
  awk -v source="$2" '{ sub(/#.*/, "") } NF && $1 == source { print $2; found = 1 }
    END { exit !found }' "$1"
}

# The notice of one source: what of it the program holds, from which
# packages, and the copyright file of each package, once a text.
notice() {
  local record=$1 source=$2 version=$3 offer=$4 package copyright
  local -A told=()
  printf '%s\n%s %s\n%s\n\n' "$rule" "$source" "$version" "$rule"
  fmt -w 78 <<<"The program holds code of Debian's source package $source, version $version,
linked into it from these files:"
  awk -F '\t' -v source="$source" '
    # Each package once, then each of its files once, with the members
    # taken from it, wrapped.
    $1 == source {
      file = $4; member = ""
      if (match(file, /\([^()]*\)$/)) {
        member = substr(file, RSTART + 1, RLENGTH - 2)
        file = substr(file, 1, RSTART - 1)
      }
      if (!($3 in packages)) { packages[$3]; package_order[++package_count] = $3 }
      key = $3 "\t" file
      if (!(key in members)) { members[key] = ""; files[$3] = files[$3] "\t" file }
      if (member != "") members[key] = members[key] " " member
    }
    END {
      for (p = 1; p <= package_count; p++) {
        package = package_order[p]
        printf "\n  from the package %s:\n", package
        n = split(substr(files[package], 2), list, "\t")
        for (f = 1; f <= n; f++) {
          key = package "\t" list[f]
          if (members[key] == "") { printf "    %s\n", list[f]; continue }
          printf "    %s, its members\n", list[f]
          count = split(substr(members[key], 2), names, " ")
          line = "     "
          for (m = 1; m <= count; m++) {
            if (length(line) + 1 + length(names[m]) > 78) { print line; line = "     " }
            line = line " " names[m]
          }
          print line
        }
      }
    }' "$record"
  echo
  if [[ $offer == yes ]]; then
    fmt -w 78 <<<"Its licence asks that its source be offered with the program: it is
Debian's source package $source, version $version, which 'apt-get source $source=$version'
fetches, and which Debian's archive keeps, as the .deb names it in its Built-Using field."
    echo
  fi
  while read -r package; do
    copyright=/usr/share/doc/${package%%:*}/copyright
    [[ -z ${told[$(sha256sum <"$copyright" | cut -d ' ' -f 1)]:-} ]] || continue
    told[$(sha256sum <"$copyright" | cut -d ' ' -f 1)]=1
    fmt -w 78 <<<"Its copyright and licence, as the package ${package%%:*} gives them
($copyright):"
    echo
    cat "$copyright"
    echo
  done < <(awk -F '\t' -v source="$source" '$1 == source { print $3 }' "$record" | sort -u)
}

# loaded <map>: each shared library the link loaded, as the map names it.
loaded() {
  awk '/^LOAD / { path = substr($0, 6); if (path ~ /\.so(\.[0-9]+)*$/) print path }' "$1"
}

# shared_depends <map> <program> <readelf>: the Depends of a program
# linked against the shared glibc, read as dpkg-shlibdeps reads it: each
# shared library the program needs is the one of that soname that the
# link loaded (the map), and the shlibs file of the package that holds it
# names the package that a system has it in (a cross toolchain's
# libc6.1-alpha-cross names libc6.1). That package is the C library's,
# and the .deb depends on it at the newest GLIBC_ version among the
# program's symbols. A program that needs a library of another package
# stops it, as the .deb depends on nothing else.
shared_depends() {
  local map=$1 program=$2 readelf=$3 dynamic path soname needed package name version line
  local depends="" newest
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
    depends=$line
  done < <(sed -n 's/.*(NEEDED).*Shared library: \[\(.*\)\]$/\1/p' <<<"$dynamic")
  newest=$("$readelf" --version-info --wide "$program" | grep -o 'Name: GLIBC_[0-9][0-9.]*' |
    sed 's/^Name: GLIBC_//' | sort -t . -k 1,1n -k 2,2n -k 3,3n | tail -n 1) ||
    fail "$readelf cannot read $program"
  [[ -n $newest ]] || fail "$readelf names no GLIBC_ version that $program needs"
  echo "$depends (>= $newest)"
}

# notices <map> <build folder> <table> <folder> [<program> <readelf>]
notices() {
  local map=$1 build=$2 table=$3 folder=$4 program=${5:-} readelf=${6:-}
  rm -f "$folder/third-party.record" "$folder/THIRD-PARTY-NOTICES.txt" "$folder/debian-fields"
  local source version offer package static_built_using=() built_using=() depends=""
  [[ -r $table ]] || fail "cannot read the table of sources $table"
  record "$map" "$build" >"$scratch/unsorted"
  sort "$scratch/unsorted" >"$scratch/record"
  while read -r source version; do
    offer=$(offer_of "$table" "$source") || {
      package=$(awk -F '\t' -v s="$source" '$1 == s { print $3 "\t" $4; exit }' "$scratch/record")
      fail "${package#*$'\t'}, which the link took, is of the package ${package%%$'\t'*}," \
        "built from the source package $source (version $version), which $table does not name"
    }
    [[ $offer == yes || $offer == no ]] ||
      fail "$table: the offer of $source is '$offer', not yes or no"
    static_built_using+=("$source (= $version)")
    [[ $offer == yes ]] && built_using+=("$source (= $version)")
    while read -r package; do
      [[ -f /usr/share/doc/${package%%:*}/copyright ]] ||
        fail "the package $package, of $source, has no copyright file" \
          "(/usr/share/doc/${package%%:*}/copyright)"
    done < <(awk -F '\t' -v s="$source" '$1 == s { print $3 }' "$scratch/record" | sort -u)
  done < <(sources_in "$scratch/record")
  if [[ -n $program ]]; then
    depends=$(shared_depends "$map" "$program" "$readelf") || exit
  fi

  {
    echo "sentence-report: the code of others that its program holds"
    echo
    echo "The program is linked, in part or whole, statically: besides its own code it"
    echo "holds code of the sources below, as its link took it. For each: the Debian"
    echo "source package and its version, the files the code was linked from, and the"
    echo "copyright and licence that its Debian package gives."
    while read -r source version; do
      echo
      notice "$scratch/record" "$source" "$version" "$(offer_of "$table" "$source")"
    done < <(sources_in "$scratch/record")
  } >"$scratch/THIRD-PARTY-NOTICES.txt"
  {
    [[ -z $depends ]] || echo "Depends: $depends"
    echo "Static-Built-Using: $(joined ", " "${static_built_using[@]}")"
    ((${#built_using[@]} == 0)) || echo "Built-Using: $(joined ", " "${built_using[@]}")"
  } >"$scratch/debian-fields"

  mkdir -p "$folder"
  mv "$scratch/record" "$folder/third-party.record"
  mv "$scratch/THIRD-PARTY-NOTICES.txt" "$scratch/debian-fields" "$folder/"
}

# joined <separator> <item>...: the items with the separator between them.
joined() {
  local separator=$1 result=$2
  shift 2
  for item in "$@"; do result+="$separator$item"; done
  echo "$result"
}

usage() {
  echo "usage: third-party.sh record <map> <build folder>" >&2
  echo "       third-party.sh depends <map> <program> <readelf>" >&2
  echo "       third-party.sh notices <map> <build folder> <sources table> <folder>" \
    "[<program> <readelf>]" >&2
  exit 2
}

rule="================================================================================"
case "${1:-}:$#" in
  record:3 | depends:4 | notices:5 | notices:7) ;;
  *) usage ;;
esac
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
case $1 in
  record)
    record "$2" "$3" >"$scratch/record"
    sort "$scratch/record"
    ;;
  depends) shared_depends "${@:2}" ;;
  notices) notices "${@:2}" ;;
esac
