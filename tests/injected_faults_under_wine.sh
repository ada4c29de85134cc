#!/usr/bin/env bash
# The Windows program under wine, each of its writes made to fail in turn
# by strace, which follows wine's process and fails the Linux write under
# the Windows one. Every fault but a reader gone is reported, with status
# 1, and the other lines still arrive; a reader gone ends the program
# quietly with status 141, after the lines before it.
#
# The reasons are the words of the platform's C library for the fault:
# c-library-reason.exe, run under the same fault, says them. wine turns an
# EIO into a Windows error that msvcrt words as "Invalid argument".
#
#   WINEPREFIX=... bash injected_faults_under_wine.sh <program.exe> <c-library-reason.exe>
set -u
program=$1
reason_probe=$2
here=$(dirname "$0")
deadline=10
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

lines=('contine 4 cuvinte\r\n' 'Am\r\n' 'plecat\r\n' 'la\r\n' 'mare\r\n' 'Am plecat la mare')

# The report as it arrives when write `lost` fails (0: none) and, when
# `last` is given, only the lines before write `last`.
report_less() {
  local lost=$1 last=${2:-7} k
  for ((k = 1; k < last && k <= ${#lines[@]}; k++)); do
    ((k == lost)) || printf '%b' "${lines[k - 1]}"
  done
}

# traced <output file> <injection> <windows program> [argument]: the
# program under strace, standard output to the file (or FIFO) given; only
# the writes on that file are counted and failed.
traced() {
  local out=$1 injection=$2
  shift 2
  local inject=()
  [[ -n $injection ]] && inject=(-e "inject=write,writev:$injection")
  # -P names the file strace watches; it reads nothing of it.
  # shellcheck disable=SC2094
  strace -f --seccomp-bpf -qq -o /dev/null -P "$out" -e trace=write,writev "${inject[@]}" \
    timeout --kill-after=5 "$deadline" wine "$@" >"$out" 2>"$work/err"
}

command -v strace >/dev/null || exec bash "$here/cannot_run.sh" "strace was not found (Debian: strace)"

# Started under strace, wine's server and services would never end, and
# strace would wait for them: a server of this test's own that outlives
# its clients, and one untraced start, bring them up first.
wineserver -k 2>/dev/null
if ! wineserver -p30 || ! timeout 60 wine cmd /c exit; then
  exec bash "$here/cannot_run.sh" "wine does not start here"
fi
traced "$work/out" "" "$program"
run_status=$?
if ((run_status == 124 || run_status == 137)); then
  echo "FAILED: the program under strace, with no fault: did not finish within $deadline s"
  exit 1
fi
report_less 0 >"$work/expected"
if ! cmp -s "$work/out" "$work/expected"; then
  exec bash "$here/cannot_run.sh" "strace cannot follow wine here: $(cat "$work/err")"
fi

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# The platform's words for a write that fails with this error.
reason_for() {
  traced "$work/probe" "error=$1:when=1" "$reason_probe" --failed-write
  cat "$work/err"
}

# expect <what> <status> <standard error>: the last run's outcome, its
# report as in $work/expected.
expect() {
  local what=$1 status=$2 err=$3
  if ((run_status == 124 || run_status == 137)); then
    fail "$what: did not finish within $deadline s, and was killed"
  elif ((run_status != status)); then
    fail "$what: status $run_status, not $status; standard error: $(cat "$work/err")"
  elif [[ $(cat "$work/err") != "$err" ]]; then
    fail "$what: standard error is '$(cat "$work/err")', not '$err'"
  elif ! cmp -s "$work/out" "$work/expected"; then
    fail "$what: the report arrived as $(od -c "$work/out")"
  else
    echo "ok: $what"
  fi
}

for error in ENOSPC EIO; do
  words=$(reason_for "$error")
  [[ -n $words ]] || fail "c-library-reason.exe gave no words for a write failing with $error"
  writes=(1 2 3 4 5 6)
  [[ $error == EIO ]] && writes=(3)
  for k in "${writes[@]}"; do
    traced "$work/out" "error=$error:when=$k" "$program"
    run_status=$?
    report_less "$k" >"$work/expected"
    expect "$error at write $k" 1 "sentence-report: write error: $words"$'\r'

  done
done

# A pipe whose reader goes away at write K: a FIFO, so that strace can name
# it, read to its end by cat.
mkfifo "$work/pipe"
for k in 1 2 3 4 5 6; do
  cat "$work/pipe" >"$work/out" &
  reader=$!
  traced "$work/pipe" "error=EPIPE:when=$k" "$program"
  run_status=$?
  wait "$reader"
  report_less 0 "$k" >"$work/expected"
  expect "EPIPE at write $k on a pipe" 141 ""
done

exit "$failed"
