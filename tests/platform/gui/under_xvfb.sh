#!/usr/bin/env bash
# Runs a test program on the X11 platform under a virtual X display of its own. Skipped (exit
# 77) where no virtual display can be had.
set -u
export LC_ALL=C.UTF-8
QT_QPA_PLATFORM=xcb exec bash "$(dirname "$0")/../../support/on_virtual_display.sh" 1024x768x24 "$@"
