#!/usr/bin/env bash
# Starts the real program on a virtual X display and checks that its main window appears with
# its untitled caption. Skipped (exit 77) where no virtual display can be had.
# The program starts with no locale at all, as on a minimal machine; the X tools that read its
# title print it in C.UTF-8, which every Debian has, whatever the caller's locale.
set -u
program="$1"
command -v xwininfo >/dev/null || exit 77
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export LC_ALL=C.UTF-8
# Looked for until it shows, for up to a minute times the tests' timeout scale (a loaded machine
# can take long to start the program); a program that has ended shows nothing any more.
limit=$(awk -v s="${LUPOKA_TEST_TIMEOUT_SCALE:-1}" 'BEGIN { s += 0; if (s < 1) s = 1; print int(60 * s) }')
HOME="$home" QT_QPA_PLATFORM=xcb bash "$(dirname "$0")/../support/on_virtual_display.sh" 1280x800x24 bash -c '
  env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES "$0" &
  pid=$!
  while [ "$SECONDS" -lt "$1" ] && kill -0 $pid 2>/dev/null; do
    if xwininfo -root -tree 2>/dev/null | grep -q "無題 - ルポカ"; then
      kill $pid; wait $pid 2>/dev/null; exit 0
    fi
    sleep 0.2
  done
  kill $pid 2>/dev/null; exit 1' "$program" "$limit"
