#!/bin/bash
# The include test itself: on a copy of the tree it must fail for an include against the table,
# for folders that then include each other, for a source file in links/ and for a folder with no
# line, and pass on the copy as it is.
#   include_arrows_catches.sh <include_arrows.sh> <src folder>
set -u
script="${1:?}" src="${2:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# expect <what it must print> <change to make in the copy, a shell command run in the copy>
expect() {
    local want="$1" change="$2"
    rm -rf "$work/src" && cp -r "$src" "$work/src"
    (cd "$work/src" && eval "$change")
    local out
    if out=$(bash "$script" "$work/src"); then
        echo "not caught: $change"
        status=1
    elif ! grep -qF -- "$want" <<<"$out"; then
        echo "caught without \"$want\": $change"
        echo "$out"
        status=1
    fi
}

cp -r "$src" "$work/src"
bash "$script" "$work/src" >/dev/null || { echo "the tree as it is fails"; status=1; }
expect 'include not allowed: pages/Page2.cpp -> view/DravinelView.h' \
    'echo "#include \"view/DravinelView.h\"" >> pages/Page2.cpp'
expect 'include each other in a circle' \
    'echo "#include \"panel/InputView.h\"" >> view/DravinelViewKeys.cpp'
expect 'links holds headers only: links/Planted.cpp' 'touch links/Planted.cpp'
expect 'folder without a line in the table: planted' 'mkdir planted && touch planted/A.cpp'
expect 'include not allowed: document/DravinelDoc.cpp -> platform/gui/Dc.h' \
    'echo "#include \"platform/gui/Dc.h\"" >> document/DravinelDoc.cpp && touch platform/gui/Dc.h'
expect "the model's folders include each other in a circle" \
    'echo "#include \"paper/PageGeometry.h\"" >> document/DravinelDoc.cpp'
exit $status
