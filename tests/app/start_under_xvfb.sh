#!/usr/bin/env bash
# Starts the real program on a virtual X display and checks that its main window appears with
# its untitled caption. Skipped (exit 77) where no virtual display can be had.
# With --lose-display the display then goes away under the program (the server killed, as when
# the session ends): the program must end with the X library's own exit status for a lost
# connection (1), not an abort or a crash, and under the sanitizers without a report.
# The program starts with no locale at all, as on a minimal machine; the X tools that read its
# title print it in C.UTF-8, which every Debian has, whatever the caller's locale.
#   start_under_xvfb.sh PROGRAM [--lose-display]
set -u
program="$1"
mode="${2:-}"
command -v xwininfo >/dev/null || exit 77
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export LC_ALL=C.UTF-8
# Looked for until it shows, for up to a minute times the tests' timeout scale (a loaded machine
# can take long to start the program); a program that has ended shows nothing any more.
limit=$(awk -v s="${LUPOKA_TEST_TIMEOUT_SCALE:-1}" 'BEGIN { s += 0; if (s < 1) s = 1; print int(60 * s) }')
status=0
HOME="$home" QT_QPA_PLATFORM=xcb bash "$(dirname "$0")/../support/on_virtual_display.sh" 1280x800x24 bash -c '
  env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES "$0" >"$3" 2>&1 &
  pid=$!
  while [ "$SECONDS" -lt "$1" ] && kill -0 $pid 2>/dev/null; do
    if xwininfo -root -tree 2>/dev/null | grep -q "無題 - ルポカ"; then
      if [ "$2" != --lose-display ]; then
        kill $pid; wait $pid 2>/dev/null; exit 0
      fi
      kill -KILL "$VIRTUAL_DISPLAY_SERVER_PID"
      ended=0
      wait $pid || ended=$?
      exit $ended
    fi
    sleep 0.2
  done
  kill $pid 2>/dev/null; exit 3' "$program" "$limit" "$mode" "$home/out" || status=$?
[ "$status" -eq 77 ] && exit 77
if [ "$mode" != --lose-display ]; then
  [ "$status" -eq 0 ] || { echo "the main window did not show:" >&2; cat "$home/out" >&2; }
  exit "$status"
fi
if [ "$status" -ne 1 ] ||
   grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|free\(\): |double free|Segmentation|Aborted" "$home/out"; then
  echo "FAIL: the program ended with status $status after its display went away (3: its window never showed):" >&2
  cat "$home/out" >&2
  exit 1
fi
echo "the program ends with the lost connection's status, without a report"
