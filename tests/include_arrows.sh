#!/bin/bash
# Every #include of our own headers follows the table of folders below: each folder names the
# folders it may include besides itself. A folder with sources and no line fails (a new folder
# must be placed), links/ holds headers only, and the folders never include each other in a
# circle (document, paper and merge count as one, the model library, and among themselves run
# one way round too). Prints each include the table does not allow and each circle; fails when
# there is one.
#   include_arrows.sh <src folder>
set -u
src="${1:?usage: include_arrows.sh <src folder>}"
status=0

platform='platform/core platform/gui'
model='document paper merge'
dialogs='print/dialogs pages/dialogs panel/dialogs paper/dialogs merge/dialogs'
declare -A allowed=(
    [platform/core]=''
    [platform/gui]='platform/core'
    [document]="platform/core $model"
    [paper]="platform/core $model"
    [merge]="platform/core $model"
    [links]="platform/core $model"
    [print]="$platform $model"
    [resources]="$platform"
    [print/dialogs]="$platform $model print resources links"
    [pages/dialogs]="$platform $model resources links"
    [panel/dialogs]="$platform $model print resources links print/dialogs"
    [paper/dialogs]="$platform $model print resources links print/dialogs panel/dialogs"
    [merge/dialogs]="$platform $model print resources links print/dialogs panel/dialogs"
    [view]="$platform $model print resources links $dialogs"
    [pages]="$platform $model print resources links $dialogs"
    [panel]="$platform $model print resources links $dialogs view pages"
    [app]='*'
)

# The node of a folder in the circle check, into $node: the three model folders are one library.
node_of() {
    case "$1" in
        document|paper|merge) node=model ;;
        *) node="$1" ;;
    esac
}

edges=""
model_edges=""
while IFS= read -r dir; do
    folder=${dir#"$src"/}
    files=$(find "$dir" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
    [ -n "$files" ] || continue
    if [ -z "${allowed[$folder]+set}" ]; then
        echo "folder without a line in the table: $folder"
        status=1
        continue
    fi
    if [ "$folder" = links ]; then
        for f in $files; do
            [[ "$f" == *.h ]] || { echo "links holds headers only: ${f#"$src"/}"; status=1; }
        done
    fi
    while IFS= read -r line; do
        file=${line%%:*}
        target=${line#*:*#include \"}
        target=${target%%\"*}
        [ -f "$src/$target" ] || continue
        to=${target%/*}
        [ "$to" = "$folder" ] && continue
        node_of "$folder"; from_node=$node
        node_of "$to"
        if [ "$node" = "$from_node" ]; then
            [ "$node" = model ] && model_edges+="$folder $to"$'\n'
        else
            edges+="$from_node $node"$'\n'
        fi
        [ "${allowed[$folder]}" = '*' ] && continue
        [[ " ${allowed[$folder]} " == *" $to "* ]] && continue
        echo "include not allowed: ${file#"$src"/} -> $target"
        status=1
    done < <(grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' $files | sed 's/#[[:space:]]*include[[:space:]]*"/#include "/')
done < <(find "$src" -type d | sort)

# Folders that include each other, directly or round a longer loop; within the model too, so
# that its three folders stay one way round.
circles() {
    sort -u <<<"$1" | sed '/^$/d' | tsort 2>&1 >/dev/null | sed -n 's/^tsort: //p'
}
loops=$(circles "$edges")
if [ -n "$loops" ]; then
    echo "folders that include each other in a circle:"
    echo "$loops"
    status=1
fi
loops=$(circles "$model_edges")
if [ -n "$loops" ]; then
    echo "the model's folders include each other in a circle:"
    echo "$loops"
    status=1
fi
exit $status
