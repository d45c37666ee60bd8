#!/usr/bin/env bash
# Starts the real program on a virtual X display and checks that its main window appears with
# its untitled caption. Skipped (exit 77) where no virtual display can be had.
# The program starts with no locale at all, as on a minimal machine; the X tools that read its
# title print it in C.UTF-8, which every Debian has, whatever the caller's locale.
set -u
program="$1"
command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null || exit 77
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export LC_ALL=C.UTF-8
HOME="$home" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES "$0" &
  pid=$!
  # Up to a minute: a loaded machine can take long to start the program.
  for i in $(seq 1 300); do
    if xwininfo -root -tree 2>/dev/null | grep -q "無題 - ルポカ"; then
      kill $pid; wait $pid 2>/dev/null; exit 0
    fi
    sleep 0.2
  done
  kill $pid 2>/dev/null; exit 1' "$program"
