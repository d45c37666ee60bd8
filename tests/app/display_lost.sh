#!/usr/bin/env bash
# The real program on a virtual X display that goes away under it (the server killed, as when
# the session ends): the program ends with the X library's own exit status for a lost
# connection, not an abort or a crash, and under the sanitizers without a report. Skipped (exit
# 77) where no virtual display can be had.
#   display_lost.sh PROGRAM
set -u
program="$1"
command -v xwininfo >/dev/null || exit 77
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export LC_ALL=C.UTF-8
limit=$(awk -v s="${LUPOKA_TEST_TIMEOUT_SCALE:-1}" 'BEGIN { s += 0; if (s < 1) s = 1; print int(60 * s) }')
fails=0
for busy in idle; do
  mkdir -p "$tmp/$busy"
  status=0
  HOME="$tmp/$busy" QT_QPA_PLATFORM=xcb bash "$(dirname "$0")/../support/on_virtual_display.sh" 1280x800x24 bash -c '
    "$0" >"$2" 2>&1 &
    pid=$!
    shown=
    while [ "$SECONDS" -lt "$1" ] && kill -0 $pid 2>/dev/null; do
      if xwininfo -root -tree 2>/dev/null | grep -q "無題 - ルポカ"; then shown=1; break; fi
      sleep 0.2
    done
    [ -n "$shown" ] || { echo "the main window did not show" >&2; kill $pid 2>/dev/null; exit 3; }
    kill -KILL "$VIRTUAL_DISPLAY_SERVER_PID"
    status=0
    wait $pid || status=$?
    exit $status' "$program" "$limit" "$tmp/$busy/out" "$busy" || status=$?
  [ "$status" -eq 77 ] && exit 77
  if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|free\(\): |double free|Segmentation|Aborted" "$tmp/$busy/out" ||
     [ "$status" -ne 1 ]; then
    echo "FAIL ($busy): the program ended with status $status after the display went away:" >&2
    cat "$tmp/$busy/out" >&2
    fails=$((fails + 1))
  fi
done
[ "$fails" -eq 0 ] && echo "the program ends with the lost connection's status, without a report"
[ "$fails" -eq 0 ]
