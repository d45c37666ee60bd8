#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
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
bash scripts/build.sh
exec "${BUILD_DIR:-build}/src/app/lupoka" ${args[@]+"${args[@]}"}
