#!/usr/bin/env bash
# Configures and builds into build/ (Release with assertions off, Ninja): the whole tree, or only
# the targets named (scripts/run.sh builds the program alone). LUPOKA_TESTS=OFF configures it
# without the tests and benchmarks, which need the packages of scripts/setup.sh's group "tests".
#   build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
  -DLUPOKA_TESTS="${LUPOKA_TESTS:-ON}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" ${targets[@]+"${targets[@]}"}
