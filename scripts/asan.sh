#!/usr/bin/env bash
# Builds the tree with AddressSanitizer (leak detection on) and UndefinedBehaviorSanitizer into
# build-asan/ (or $ASAN_BUILD_DIR) and runs every test there; scripts/test.sh runs it after the
# normal suite. Leaks inside third-party
# libraries are suppressed by name in scripts/asan-suppressions.txt; anything of ours fails.
#   bash scripts/asan.sh [ctest arguments]      e.g. bash scripts/asan.sh -R view/
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${ASAN_BUILD_DIR:-build-asan}"
ROOT="$(pwd)"
# The benchmarks stay out (they run in the normal build); the fuzz targets' replay drivers come
# in, so their corpora are read under the sanitizers too. Line tables (-g1) are all the reports
# need, and keep the second build small and quick to link.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUPOKA_HARDENING=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DLUPOKA_BENCHMARKS=OFF >/dev/null
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}"
# The test print queue: the caller's, when scripts/test.sh runs this, else a spooler of this
# run's own (see scripts/test.sh).
if [ -z "${LUPOKA_PRINT_OUT:-}" ]; then
  run_dir="$(mktemp -d "${TMPDIR:-/tmp}/lupoka-print-XXXXXX")"
  chmod 711 "$run_dir"
  export LUPOKA_PRINT_OUT="$run_dir/pdf"
  trap 'bash "$ROOT/scripts/start-print-spooler.sh" --stop "$run_dir/spooler"; rm -rf "$run_dir"' EXIT
  bash scripts/start-print-spooler.sh "$LUPOKA_PRINT_OUT" "$run_dir/spooler" >/dev/null
  if [ "$(id -u)" -eq 0 ]; then export CUPS_SERVER="$run_dir/spooler/cups.sock"; fi
fi
export QT_QPA_PLATFORM=offscreen
# The sanitizer build runs several times slower: every wait of the tests gets a deadline three
# times as long (tests/support/WaitUntil.h), and ctest's limit for a test is three times the
# normal run's (the random input test takes six minutes here on a loaded machine).
export LUPOKA_TEST_TIMEOUT_SCALE="${LUPOKA_TEST_TIMEOUT_SCALE:-3}"
test_timeout=1800
# Without any locale LeakSanitizer's tracer crashes at the exit of the image loader's test (a
# tool fault: the test passes and leaks nothing); the run takes the UTF-8 locale the program
# itself switches to at start.
export LANG="${LANG:-C.UTF-8}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$ROOT/scripts/asan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$BUILD_DIR"
if ctest --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout "$test_timeout" "$@"; then
  exit 0
fi
# LeakSanitizer stops the process's threads at exit through a tracer of its own, and on a loaded
# machine that tracer can itself crash ("LeakSanitizer has encountered a fatal error"), after a
# test has passed and before any leak is looked for. A test that failed that way and no other is
# run again, alone, up to three times; every other failure stands.
log=Testing/Temporary/LastTest.log
again=()
while IFS=: read -r _ name; do
  [ -n "$name" ] || continue
  section="$(awk -v t="$name" '{ n = split($0, part, "Testing: ") } n == 2 && part[2] == t {on=1}
                               on {print} on && index($0, "\"" t "\" end time") {exit}' "$log")"
  if grep -q "LeakSanitizer has encountered a fatal error" <<<"$section" &&
     ! grep -qE "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:|\[  FAILED  \]" <<<"$section"; then
    again+=("$name")
  else
    exit 1
  fi
done < Testing/Temporary/LastTestsFailed.log
[ ${#again[@]} -gt 0 ] || exit 1
for name in "${again[@]}"; do
  echo "asan.sh: $name passed, but LeakSanitizer's tracer failed at its exit; running it again"
  for try in 1 2 3; do
    ctest --output-on-failure --timeout "$test_timeout" -R "^${name}\$" && continue 2
  done
  exit 1
done
