#!/usr/bin/env bash
# Installs what is missing, builds everything (tests, benchmarks, fuzz drivers) and runs
# every test with CTest, without a display (LUPOKA_ASAN=1: then again under the sanitizers,
# scripts/asan.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# A spooler of this run's own with a PDF queue for the printer tests, writing into a temporary
# folder of this run that goes when the run ends. As root the tests never reach another spooler:
# where this one could not start, they are skipped.
run_dir="$(mktemp -d "${TMPDIR:-/tmp}/lupoka-print-XXXXXX")"
chmod 711 "$run_dir"   # the spooler's filters run as its own user and read the jobs inside
export LUPOKA_PRINT_OUT="$run_dir/pdf"
trap 'bash scripts/start-print-spooler.sh --stop "$run_dir/spooler"; rm -rf "$run_dir"' EXIT
bash scripts/start-print-spooler.sh "$LUPOKA_PRINT_OUT" "$run_dir/spooler" >/dev/null
if [ "$(id -u)" -eq 0 ]; then export CUPS_SERVER="$run_dir/spooler/cups.sock"; fi
export QT_QPA_PLATFORM=offscreen
(cd "${BUILD_DIR:-build}" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
# With LUPOKA_ASAN=1, the same tests once more under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer: a second whole build, so not by default.
if [ "${LUPOKA_ASAN:-0}" = 1 ]; then
  bash scripts/asan.sh
fi
