#!/usr/bin/env bash
# Runs a test program on the X11 platform under a virtual X display. Skipped (exit 77) where no
# virtual display can be had.
set -u
command -v xvfb-run >/dev/null || exit 77
export LC_ALL=C.UTF-8
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
