#!/usr/bin/env bash
# Builds the file-reader fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (any undefined behaviour stops the run as a crash) and runs one
# of them (or each in turn) for a while, starting from its seed corpus.
#   bash scripts/fuzz.sh [TargetName] [seconds]     e.g. bash scripts/fuzz.sh DocumentReaderFuzz 300
# New inputs go to build-fuzz/corpus/<TargetName>/; crashes to build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
TARGET="${1:-all}"
SECONDS_EACH="${2:-60}"
OUT=build-fuzz
if ! command -v clang++ >/dev/null; then
  echo "clang++ is needed (Debian package clang)" >&2
  exit 1
fi

# The model libraries, instrumented for coverage but without libFuzzer's main.
cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUPOKA_HARDENING=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined" >/dev/null
cmake --build "$OUT" --target document platform_gui --parallel "${JOBS:-$(nproc)}"

QT_FLAGS=$(pkg-config --cflags Qt6Core)
QT_LIBS=$(pkg-config --libs Qt6Core)
targets=()
if [ "$TARGET" = all ]; then
  for f in fuzz/*Fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
else
  targets=("$TARGET")
fi

mkdir -p "$OUT/artifacts"
# Every target runs its full time even when one before it failed; the run fails at the end when
# any of them found a crash, a leak or a sanitizer report (its input is in $OUT/artifacts/).
failed=()
for t in "${targets[@]}"; do
  bin="$OUT/fuzz_$t"
  libs=("$OUT/src/libdocument.a" "$OUT/src/libplatform_core.a")
  flags=$QT_FLAGS
  link=$QT_LIBS
  # Targets named *GuiFuzz take the window platform (images, fonts) too.
  if [[ "$t" == *GuiFuzz ]]; then
    libs=("$OUT/src/libplatform_gui.a" "$OUT/src/libplatform_core.a")
    flags=$(pkg-config --cflags Qt6Gui Qt6Widgets Qt6PrintSupport Qt6Svg harfbuzz)
    link="$(pkg-config --libs Qt6Gui Qt6Widgets Qt6PrintSupport Qt6Svg harfbuzz) -lemf2svg"
  fi
  # shellcheck disable=SC2086
  clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fPIC -Isrc -Ifuzz $flags \
    "fuzz/$t.cpp" -o "$bin.new" "${libs[@]}" $link
  mv -f "$bin.new" "$bin"
  corpus="$OUT/corpus/$t"
  mkdir -p "$corpus"
  echo "== $t for ${SECONDS_EACH}s"
  # Leaks inside third-party libraries (the EMF converter's, the font library's) are suppressed
  # by name.
  if ! LSAN_OPTIONS="suppressions=$(pwd)/scripts/asan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    "$bin" -max_total_time="$SECONDS_EACH" -artifact_prefix="$OUT/artifacts/$t-" \
      "$corpus" "fuzz/corpus/$t"; then
    failed+=("$t")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]} (their inputs: $OUT/artifacts/)" >&2
  exit 1
fi
