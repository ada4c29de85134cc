#!/usr/bin/env bash
# Which scripts read this machine's Debian release: .ci/install-packages
# reads it only for the groups cross and windows, whose packages the
# platform tables give per release, and .ci/platforms always, stopping
# where /etc/os-release names no Debian release or one that builds no
# platform of cmake/platforms/releases.txt. Each case runs in a private mount namespace with
# another os-release bound over the machine's own, and with a dpkg-query
# that finds every package installed, so that nothing is ever installed.
#   bash release_where_it_matters_test.sh <source folder>
set -u
source_dir=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

if ((EUID == 0)); then namespace=(unshare --mount); else namespace=(unshare --map-root-user --mount); fi
if ! "${namespace[@]}" mount --bind /dev/null /etc/os-release 2>"$work/why"; then
  exec bash "$here/cannot_run.sh" "no private mount namespace here ($(cat "$work/why"))"
fi
mkdir "$work/bin"
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
chmod +x "$work/bin/dpkg-query"
printf 'ID=debian\nPRETTY_NAME="Debian GNU/Linux trixie/sid"\n' >"$work/sid"
printf 'ID=ubuntu\nVERSION_ID="24.04"\n' >"$work/ubuntu"
printf 'ID=debian\nVERSION_ID="14"\n' >"$work/debian-14"
printf 'ID=debian\nVERSION_ID="12"\n' >"$work/debian-12"

# expect <os-release> <status> <what standard error holds, or -> <script> <argument>...
expect() {
  local os_release=$1 status=$2 message=$3
  shift 3
  # shellcheck disable=SC2016 # the inner shell expands them
  "${namespace[@]}" bash -c 'mount --bind "$1" /etc/os-release && shift && exec "$@"' - \
    "$work/$os_release" env PATH="$work/bin:$PATH" bash "$source_dir/.ci/$1" "${@:2}" \
    >"$work/out" 2>"$work/err"
  local actual=$?
  if ((actual == status)) && { [[ $message == - && ! -s $work/err ]] ||
    grep -qF -- "$message" "$work/err"; }; then
    echo "ok: $os_release: $*"
  else
    echo "FAILED: $os_release: $*: status $actual, not $status; standard error:"
    cat "$work/err"
    [[ $message == - ]] || echo "where it should hold: $message"
    failed=1
  fi
}

no_release="/etc/os-release names no Debian release, which the platform tables need"
unnamed="no platform of cmake/platforms/releases.txt is built on Debian 14; the releases it names are 12, 13"
#      os-release  status  standard error  script            groups
expect sid         0       -               install-packages  build tests clang fuzz lint packages
expect ubuntu      0       -               install-packages  build tests reproducible bench
expect sid         1       "$no_release"   install-packages  build cross
expect ubuntu      1       "$no_release"   install-packages  windows
expect debian-14   1       "$unnamed"      install-packages  cross
expect sid         1       "$no_release"   platforms
expect ubuntu      1       "$no_release"   platforms
expect debian-14   1       "$unnamed"      platforms
expect debian-12   0       -               platforms
# On a release the table names, every row of that release is listed.
grep -qx 'linux-arm64' "$work/out" ||
  { echo "FAILED: debian-12: platforms did not list linux-arm64:"; cat "$work/out"; failed=1; }
exit "$failed"
