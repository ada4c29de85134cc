#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# The Windows program under wine, each of its writes made to fail in turn
# by strace, which follows wine's process and fails the Linux write under
# the Windows one. Every fault but a reader gone is reported, with status
# 1, and the other lines still arrive, on a file as on a pipe; a reader
# gone ends the program quietly with status 141, after the lines before it.
#
# The reasons are the words of the platform's C library for the fault:
# c-library-reason.exe, run under the same fault, says them. wine turns an
# EIO into a Windows error that msvcrt words as "Invalid argument".
#
#   bash under_wine.sh <build tree> <wine> bash injected_faults_under_wine.sh \
#     <strace> <program.exe> <c-library-reason.exe>
set -u
strace=$1
program=$2
reason_probe=$3
here=$(dirname "$0")
# shellcheck source=tests/harness/require_tool.sh
source "$here/../harness/require_tool.sh"
deadline=10
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=tests/harness/report.sh
source "$here/../harness/report.sh"
report_lines $'\r\n'

# The report as it arrives when write `lost` fails (0: none) and, when
# `last` is given, only the lines before write `last`.
report_less() {
  local lost=$1 last=${2:-7} k
  for ((k = 1; k < last && k <= ${#report_line[@]}; k++)); do
    ((k == lost)) || printf '%s' "${report_line[k - 1]}"
  done
}

# traced <output file> <injection> <windows program> [argument]: the
# program under strace, standard output to the file (or FIFO) given; only
# the writes on that file are counted and failed. What strace traces goes
# to $work/trace.
traced() {
  local out=$1 injection=$2
  shift 2
  local inject=()
  [[ -n $injection ]] && inject=(-e "inject=write,writev:$injection")
  # -P names the file strace watches; it reads nothing of it.
  # shellcheck disable=SC2094
  "$strace" -f --seccomp-bpf -qq -o "$work/trace" -P "$out" -e trace=write,writev \
    "${inject[@]}" timeout --kill-after=5 "$deadline" wine "$@" >"$out" 2>"$work/err"
}

require_tool "$strace" strace

# Started under strace, wine's server and services would never end, and
# strace would wait for them: a server that outlives its clients, and one
# untraced start, bring them up first. Under CTest the suite's server is up
# already (tests/harness/wine_server.sh); run by hand, the test starts one
# that stays 30 s after its last client.
wineserver -p30 2>/dev/null
if ! timeout 60 wine cmd /c exit; then
  exec bash "$here/../harness/cannot_run.sh" "wine does not start here"
fi
# A first run, with no fault: a write in the trace is the sign that strace
# followed wine to the program. A strace that cannot
# trace here says so, and fails; one that runs without tracing fails the
# test.
traced "$work/out" "" "$program"
run_status=$?
if ((run_status == 124 || run_status == 137)); then
  echo "FAILED: the program under strace, with no fault: did not finish within $deadline s"
  exit 1
fi
if ((run_status != 0)); then
  exec bash "$here/../harness/cannot_run.sh" "strace cannot follow wine here: $(cat "$work/err")"
fi
report_less 0 >"$work/expected"
if ! cmp -s "$work/out" "$work/expected" || ! grep -Eq '(^|[0-9][[:space:]]+)writev?\(' "$work/trace"; then
  echo "FAILED: '$strace' ran, but did not follow wine to the program: it wrote $(od -c "$work/out")," \
    "on standard error '$(cat "$work/err")', and traced '$(cat "$work/trace" 2>/dev/null)'"
  exit 1
fi

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# traced_on_pipe <injection> <windows program> [argument]: as traced, with
# standard output a pipe, a FIFO so that strace can name it, which cat
# reads to its end into $work/out.
mkfifo "$work/pipe"
traced_on_pipe() {
  cat "$work/pipe" >"$work/out" &
  local reader=$! status
  traced "$work/pipe" "$@"
  status=$?
  wait "$reader"
  return "$status"
}

# injected <output file|pipe> <injection> <windows program> [argument]:
# the program under strace with the fault given, its standard output the
# file given or the pipe, its status in $run_status. strace marks each
# call it failed "(INJECTED)" in its trace. A run whose trace shows none
# never met the fault and tells nothing of the program: it is run again,
# three times at most, and $fault_met says whether a run met it.
injected() {
  local out=$1 attempt
  shift
  for attempt in 1 2 3; do
    if [[ $out == pipe ]]; then
      traced_on_pipe "$@"
    else
      traced "$out" "$@"
    fi
    run_status=$?
    fault_met=no
    if grep -q '(INJECTED)$' "$work/trace"; then
      fault_met=yes
      return
    fi
    echo "(run $attempt of 3, $1: strace injected no fault; status $run_status," \
      "standard error '$(cat "$work/err")', trace '$(tail -n 5 "$work/trace")')"
  done
}

# words_for <error> file|pipe: the platform's words for a write that fails
# with this error, on a file or on a pipe, into $words; none is a failure.
words_for() {
  local out=$work/probe
  [[ $2 == pipe ]] && out=pipe
  injected "$out" "error=$1:when=1" "$reason_probe" --failed-write
  words=$(cat "$work/err")
  [[ $fault_met == yes && -n $words ]] ||
    fail "c-library-reason.exe gave no words for a write failing with $1 on a $2"
}

# expect <what> <status> <standard error>: the last run's outcome, its
# report as in $work/expected.
expect() {
  local what=$1 status=$2 err=$3
  if [[ $fault_met != yes ]]; then
    fail "$what: strace injected no fault in three runs"
  elif ((run_status == 124 || run_status == 137)); then
    fail "$what: did not finish within $deadline s, and was killed"
  elif ((run_status != status)); then
    fail "$what: status $run_status, not $status; standard error: '$(cat "$work/err")';" \
      "the report arrived as $(od -c "$work/out")"
  elif [[ $(cat "$work/err") != "$err" ]]; then
    fail "$what: standard error is '$(cat "$work/err")', not '$err'"
  elif ! cmp -s "$work/out" "$work/expected"; then
    fail "$what: the report arrived as $(od -c "$work/out")"
  else
    echo "ok: $what"
  fi
}

for error in ENOSPC EIO; do
  words_for "$error" file
  writes=(1 2 3 4 5 6)
  [[ $error == EIO ]] && writes=(3)
  for k in "${writes[@]}"; do
    injected "$work/out" "error=$error:when=$k" "$program"
    report_less "$k" >"$work/expected"
    expect "$error at write $k" 1 "sentence-report: write error: $words"$'\r'
  done
done

# A pipe whose reader goes away at write K.
for k in 1 2 3 4 5 6; do
  injected pipe "error=EPIPE:when=$k" "$program"
  report_less 0 "$k" >"$work/expected"
  expect "EPIPE at write $k on a pipe" 141 ""
done

# Any other failure of a write on a pipe is reported as on a file: only a
# reader gone ends the program quietly.
for error in ENOSPC EIO; do
  words_for "$error" pipe
  injected pipe "error=$error:when=3" "$program"
  report_less 3 >"$work/expected"
  expect "$error at write 3 on a pipe" 1 "sentence-report: write error: $words"$'\r'
done

exit "$failed"
