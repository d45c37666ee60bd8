#!/usr/bin/env bash
# Installs what is missing, builds the program (with its data folder, manuals and icon; not the
# tests), and starts it. It opens a window: run it in a desktop session, or on a headless machine
# under a virtual display (xvfb-run -a bash scripts/run.sh).
# File arguments are taken from the caller's folder, wherever this script lives.
set -euo pipefail
args=()
for a in "$@"; do
  case "$a" in
    -*|/*) args+=("$a") ;;
    *) args+=("$PWD/$a") ;;
  esac
done
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh lupoka icons
exec "${BUILD_DIR:-build}/src/app/lupoka" ${args[@]+"${args[@]}"}
