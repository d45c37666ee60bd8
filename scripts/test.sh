#!/usr/bin/env bash
# Installs what is missing, builds everything (tests, benchmarks, fuzz drivers) and runs
# every test with CTest, without a display; then builds the tests once more with
# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer and runs them again
# (scripts/asan.sh). LUPOKA_ASAN=0 leaves the sanitizer part out, for a quick local run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# A real spooler with a PDF queue for the printer tests (skipped without one), writing into a
# temporary folder of this run that goes when the run ends.
LUPOKA_PRINT_OUT="$(mktemp -d "${TMPDIR:-/tmp}/lupoka-print-XXXXXX")"
export LUPOKA_PRINT_OUT
trap 'rm -rf "$LUPOKA_PRINT_OUT"' EXIT
bash scripts/start-print-spooler.sh "$LUPOKA_PRINT_OUT"
export QT_QPA_PLATFORM=offscreen
(cd "${BUILD_DIR:-build}" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
# The same tests once more under the sanitizers, in a second build without the benchmarks.
if [ "${LUPOKA_ASAN:-1}" != 0 ]; then
  bash scripts/asan.sh
fi
