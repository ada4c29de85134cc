#!/usr/bin/env bash
# Runs a command with wine set up as the Windows build's tests run it: in
# the build tree's own wine prefix, its chatter off, and Mono and Gecko,
# which console programs do not want, never offered. Every wine the build,
# its tests and .ci/check-packages start goes through here.
#   bash under_wine.sh <build tree> <command> [argument]...
#   for instance: bash under_wine.sh build/windows-x86 wine sentence-report.exe
#
# wine says on standard error that XDG_RUNTIME_DIR "is invalid or not
# set" where none is set, as under CI or cron. A folder of the build
# tree's own takes its place then: private, mode 0700, as the XDG base
# directory rules ask.
set -eu
build=$(realpath "$1")
shift
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  export XDG_RUNTIME_DIR="$build/xdg-runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
fi
exec "$@"
