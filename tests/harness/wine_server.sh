#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the sentence-report developers
# SPDX-License-Identifier: MIT
#
# Starts or ends the wine server that the whole Windows suite shares.
#   bash under_wine.sh <build tree> <wine> win32|win64 bash wine_server.sh start|end
#
# A server that wine starts itself starts to shut down the moment its last
# program ends (Debian's wineserver wrapper gives it -p0), and a program
# that starts just then is cut off: "wine client error:0: recvmsg:
# Connection reset by peer". So the suite's server is started first, to
# stay up, with wine's services, which stay up with it; both are ended
# after the suite. An end that finds no server running fails: something
# ended it while the suite ran.
#
# The server and the services keep open what their first program had as
# its output, and CTest waits for a test's output to close. So theirs goes
# to wine-server.log in the working folder, which is shown where the start
# fails.
set -u
case ${1:-} in
  start)
    wineserver -k 2>/dev/null
    wineserver -w
    if ! { wineserver -p && wine cmd /c exit; } </dev/null >wine-server.log 2>&1; then
      echo "wine_server.sh: the suite's wine server did not start; it said:"
      cat wine-server.log
      exit 1
    fi
    ;;
  end)
    wineserver -k && wineserver -w
    ;;
  *)
    echo "usage: wine_server.sh start|end" >&2
    exit 2
    ;;
esac
