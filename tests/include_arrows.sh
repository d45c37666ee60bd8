#!/bin/bash
# Every #include of our own headers runs downwards: the platform knows nothing of the program,
# the model knows only platform/core, print knows no window, and no window includes the main
# frame's folder that holds it. Prints each include that runs upwards; fails when there is one.
set -u
src="${1:?usage: include_arrows.sh <src folder>}"
status=0

# check <folder> <allowed prefixes as an extended regex, or a forbidden one after '!'>
check() {
    local folder="$1" rule="$2" files line
    files=$(find "$src/$folder" -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h' 2>/dev/null)
    [ -n "$files" ] || return 0
    while IFS= read -r line; do
        local target=${line#*:*#include \"}
        target=${target%%\"*}
        if [[ "$rule" == !* ]]; then
            [[ "$target" =~ ^(${rule#!})/ ]] || continue
        else
            [[ "$target" =~ ^(${rule})/[^/]+$ ]] && continue
        fi
        echo "upward include: ${line%%:*} -> $target"
        status=1
    done < <(grep -H '^#include "' $files)
}

check platform/core 'platform/core'
check platform/gui 'platform/core|platform/gui'
for model in document paper merge; do
    check "$model" 'platform/core|document|paper|merge'
done
check print '!app|view|panel|pages'
for window in view panel pages print/dialogs paper/dialogs merge/dialogs resources; do
    check "$window" '!app'
done
exit $status
