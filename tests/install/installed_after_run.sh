#!/usr/bin/env bash
# What `cmake --install` and cpack take from the build folder is built by scripts/run.sh: every
# installed file that the build makes is among what run.sh's targets build (their graph in the
# build's own ninja files), so the README's install and package commands work after run.sh alone.
#   installed_after_run.sh BUILD_DIR SOURCE_DIR
set -u
build=$(realpath "$1"); source=$2
command -v ninja >/dev/null && [ -f "$build/build.ninja" ] || { echo "skipped: not a ninja build"; exit 77; }
# The targets run.sh builds: the words after scripts/build.sh on its build line.
targets=$(sed -n 's/^.*bash scripts\/build\.sh \(.*\)$/\1/p' "$source/scripts/run.sh")
[ -n "$targets" ] || { echo "FAIL: no build line in scripts/run.sh"; exit 1; }
graph=$(mktemp); trap 'rm -f "$graph"' EXIT
# shellcheck disable=SC2086
ninja -C "$build" -t graph $targets 2>/dev/null | sed -n 's/.*label="\([^"]*\)".*/\1/p' | sort -u >"$graph"
[ -s "$graph" ] || { echo "FAIL: ninja knows none of run.sh's targets: $targets"; exit 1; }
fails=0
# Every build-folder path the install scripts name (a file or a folder of files).
installed=$(find "$build" -name cmake_install.cmake -exec grep -oh "\"$build/[^\"\$]*\"" {} + | tr -d '"' | sort -u)
for path in $installed; do
  case "$path" in */cmake_install.cmake) continue ;; esac
  if [ -d "$path" ]; then files=$(find "$path" -type f); else files=$path; fi
  for file in $files; do
    rel=${file#"$build"/}
    # Files the configuration writes are there without a build.
    ninja -C "$build" -t query "$rel" 2>/dev/null | grep -q '^  input:' || continue
    grep -qxF "$rel" "$graph" || { echo "FAIL: installed but not built by run.sh ($targets): $rel"; fails=$((fails + 1)); }
  done
done
[ "$fails" -eq 0 ] && echo "run.sh ($targets) builds everything the install takes from the build"
[ "$fails" -eq 0 ]
