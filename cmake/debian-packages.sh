# shellcheck shell=bash
# Sourced by the scripts that ask which Debian package holds a file, and
# of which source its code is: cmake/third-party.sh (what the program's
# link took) and cmake/buildinfo.sh (what the build ran). The caller
# defines fail <words>, which says why and exits. DPKG_QUERY, if set, is
# run in place of dpkg-query (the tests give a stand-in).
#
#   owner <file>         the package that owns the file
#   runner <program>     the package whose file runs when the program is run
#   source_of <package>  "<source> <version>" of the code in the package

dpkg_query=${DPKG_QUERY:-dpkg-query}

# The same path as dpkg may have recorded it: below /usr, or not, for a
# machine whose /usr is merged; the twin of /usr itself is none.
merged_usr_twin() {
  case $1 in
    /usr/*) echo "${1#/usr}" ;;
    /bin/* | /sbin/* | /lib/* | /lib32/* | /lib64/* | /libx32/*) echo "/usr$1" ;;
  esac
}

# owner <file>: the package that owns the file, by its name as given with
# . and .. taken out, then as its symbolic links lead to, each also in the
# other spelling of a merged /usr.
owner() {
  local file=$1 spelling spellings=() line
  spellings+=("$(realpath -m -s -- "$file")")
  spellings+=("$(realpath -m -- "$file")")
  for spelling in "${spellings[@]}"; do
    spellings+=("$(merged_usr_twin "$spelling")")
  done
  for spelling in "${spellings[@]}"; do
    [[ -n $spelling ]] || continue
    # dpkg-query takes these characters for a pattern, unless escaped.
    # shellcheck disable=SC2001 # one sed, where bash would need four
    line=$("$dpkg_query" --search -- "$(sed 's/[][*?\\]/\\&/g' <<<"$spelling")" 2>/dev/null |
      grep -v '^diversion by \|^local diversion' | head -n 1) || true
    if [[ $line == *": $spelling" ]]; then
      line=${line%": $spelling"}
      echo "${line%%, *}"
      return
    fi
  done
  fail "$file belongs to no Debian package (dpkg-query --search)"
}

# runner <program>: the package whose file runs when the program is run.
# That is the file the program's path leads to, every symbolic link
# followed, an alternative's too (/usr/bin/strip, x86_64-w64-mingw32-gcc).
# Where a package diverted that path, it is the diverting package, whose
# file stands there now (binutils-multiarch's x86_64-linux-gnu-strip). It
# is not the one whose file it moved away (dpkg-divert --truename), which
# does not run. dpkg-divert, as dpkg-query, takes DPKG_ADMINDIR.
runner() {
  local file spelling diverter
  file=$(realpath -- "$1") || fail "$1 is not there"
  for spelling in "$file" "$(merged_usr_twin "$file")"; do
    [[ -n $spelling ]] || continue
    diverter=$(dpkg-divert --listpackage "$spelling" 2>/dev/null) || true
    if [[ -n $diverter && $diverter != LOCAL ]]; then
      echo "$diverter"
      return
    fi
  done
  owner "$file"
}

# source_of <package>: "<source> <version>" of the code in the package. A
# package that repacks another's build, as a cross toolchain's do, names
# the source of that code in its Built-Using: the one source there, or of
# several the one whose version its own carries, with cross<n> after it
# (libc6.1-dev-alpha-cross 2.36-8cross1 repacks glibc 2.36-8).
source_of() {
  local package=$1 answer source version own built_using entry found=""
  # shellcheck disable=SC2016 # dpkg-query's own fields, not the shell's
  answer=$("$dpkg_query" --show \
    --showformat='${source:Package}\t${source:Version}\t${Version}\t${Built-Using}\n' \
    -- "$package" 2>/dev/null) || fail "dpkg-query does not know the package $package"
  IFS=$'\t' read -r source version own built_using <<<"$answer"
  if [[ -z $built_using ]]; then
    echo "$source $version"
    return
  fi
  while read -r entry; do
    [[ $entry =~ ^([^ ]+)\ \(=\ ([^ ]+)\)$ ]] ||
      fail "$package: cannot read '$entry' of its Built-Using"
    source=${BASH_REMATCH[1]} version=${BASH_REMATCH[2]}
    if [[ $built_using != *,* || ($own == "$version"cross* && ${own##*cross} =~ ^[0-9]+$) ]]; then
      found="$source $version"
    fi
  done < <(tr ',' '\n' <<<"$built_using" | sed 's/^ *//')
  [[ -n $found ]] || fail "$package (version $own) builds on several sources ($built_using), and" \
    "its version carries none of theirs"
  echo "$found"
}
