#!/usr/bin/env bash
# Installs what building and running the program need (not the tests' packages), builds the
# program (with its data folder, manuals, manual pages, changelog and icon: all that
# `cmake --install build` and cpack take from the build; not the tests), and starts it. It opens a
# window: run it in a desktop session, or on a headless machine under a virtual display
# (xvfb-run -a bash scripts/run.sh, with the packages xvfb and xauth).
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
bash scripts/setup.sh program
# The build folder is the test command's too: where the tests' packages are installed (after a
# test run) it keeps the tests configured, so that neither command configures it afresh.
tests=OFF
if bash scripts/setup.sh --installed tests; then tests=ON; fi
LUPOKA_TESTS=$tests bash scripts/build.sh lupoka icons package_docs
exec "${BUILD_DIR:-build}/src/app/lupoka" ${args[@]+"${args[@]}"}
