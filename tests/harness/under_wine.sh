#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Runs a command with wine set up as the Windows build's tests run it: in
# the build tree's own wine prefix, its chatter off, Mono and Gecko, which
# console programs do not want, never offered, and winemenubuilder, which
# makes folders for menus and file types in the user's home at each start
# of wine's server, never run. Every wine the build, its tests and
# .ci/check-packages start goes through here.
#   bash under_wine.sh <build tree> <wine> win32|win64 <command> [argument]...
#   for instance: bash under_wine.sh build/package-windows-x86 /usr/bin/wine win32 /usr/bin/wine sentence-report.exe
#
# A prefix takes its kind when it is made, and keeps it: win32 runs only
# 32-bit programs, win64 both. Where Debian's 64-bit wine is installed, a
# prefix made without a kind given is win64, even for the 32-bit suite;
# so the kind is given, WINEARCH, and each build tree's prefix is the kind
# of its own platform.
# The folder of the wine given comes first on PATH, so that the command
# finds the wineboot and wineserver beside it.
#
# wine says on standard error that XDG_RUNTIME_DIR "is invalid or not
# set" where none is set, as under CI or cron. A folder of the build
# tree's own takes its place then: private, mode 0700, as the XDG base
# directory rules ask.
#
# wine cannot start at a path with letters outside ASCII under the C
# locale, as in most containers: it is handed C.UTF-8, which Debian always
# has, and whose messages are the C locale's.
#
# Nor can it start a program, or work in a folder, whose path holds a
# character that Windows file names may not (* ? < > : | or a tab, say).
# So wine reaches the build tree through a symbolic link of a plain name,
# in a folder of this user's own below /tmp: the command's arguments and
# its working folder, where they lie in the build tree, are given through
# the link.
#
# Debian 13's wine 10 crashes at its start whenever TMPDIR is set, even
# to /tmp (tried: a segmentation fault or "free(): invalid pointer"), so
# wine gets no TMPDIR, and what runs under it makes its files in /tmp.
# Where there is no /run/user/<uid>, as for root in a container, wine
# makes its server's folder there (wine-XXXXXX), names it in the prefix,
# and leaves it when the prefix goes.
#
# A library preloaded for the 64-bit tools of the build, as faketime's is
# when reprotest varies the clock, cannot load into wine's 32-bit
# processes, and their loader says so on standard error, which the tests
# read; so wine gets no LD_PRELOAD, and runs on the machine's own clock.
# (With Debian's 32-bit libfaketime installed too, wine 8 hangs.)
set -eu
# wine words what it says in the user's language, which LANGUAGE names
# under every locale but C.
export LC_ALL=C.UTF-8
unset LANGUAGE LD_PRELOAD TMPDIR
given=$1
build=$(realpath "$1")
wine_folder=$(dirname "$2")
case $3 in
  win32 | win64) export WINEARCH=$3 ;;
  *)
    echo "under_wine.sh: the prefix's kind is win32 or win64, not '$3'" >&2
    exit 2
    ;;
esac
shift 3
export PATH="$wine_folder:$PATH"

links=/tmp/sentence-report-wine-$(id -u)
mkdir -m 0700 "$links" 2>/dev/null || true
if [[ -L $links || ! -O $links ]]; then
  echo "under_wine.sh: $links is not a folder of this user's own" >&2
  exit 1
fi
link="$links/$(printf '%s' "$build" | sha256sum | cut -c 1-16)"
if [[ $(readlink "$link" || true) != "$build" ]]; then
  # Made beside it and renamed, so that two starts at once both find it
  # whole. The links of build trees that are gone go then.
  ln -s "$build" "$link.$$"
  mv -T "$link.$$" "$link"
  for old in "$links"/*; do
    if [[ -L $old && ! -e $old ]]; then
      rm -f "$old"
    fi
  done
fi

# through_link <path>: the path, through the link where it lies in the
# build tree, into $through.
through_link() {
  local prefix
  through=$1
  for prefix in "$given" "$build"; do
    if [[ $1 == "$prefix" || $1 == "$prefix"/* ]]; then
      through="$link${1#"$prefix"}"
      return
    fi
  done
}
arguments=()
for argument in "$@"; do
  through_link "$argument"
  arguments+=("$through")
done
through_link "$PWD"
cd "$through"

export WINEPREFIX="$link/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  export XDG_RUNTIME_DIR="$link/xdg-runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
fi
exec "${arguments[@]}"
