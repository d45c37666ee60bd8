#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR under the prefix /usr and checks what a desktop
# finds there: the program, its data folder, the icon in every size, a desktop entry that
# passes desktop-file-validate and opens the program's files, and a MIME description that
# shared-mime-info takes, with the globs and the merge file's magic. The installed program then
# starts on a virtual display where one can be had.
#   install_tree.sh BUILD_DIR SOURCE_DIR
set -u
build=$1; source=$2
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
for tool in desktop-file-validate xmllint update-mime-database file; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh)"; exit 77; }
done
dest=$(mktemp -d); trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$dest.log" 2>&1 || { cat "$dest.log"; rm -f "$dest.log"; exit 1; }
rm -f "$dest.log"
root=$dest/usr

[ -x "$root/bin/lupoka" ] || fail "bin/lupoka is not an installed program"
# Every sample document, under the data folder the installed program looks in.
(cd "$source/data/lfs" && find . -type f) | while read -r f; do
  cmp -s "$source/data/lfs/$f" "$root/share/lupoka/$f" || echo "missing: share/lupoka/${f#./}"
done | grep . && fail "the data folder lacks files"
[ -d "$root/share/lupoka/サンプルデータ" ] || fail "no sample folder サンプルデータ"

# The icon: the SVG and each PNG size at its size.
xmllint --noout "$root/share/icons/hicolor/scalable/apps/lupoka.svg" || fail "the SVG icon is not well-formed"
for size in 16 22 24 32 48 64 128 256; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/lupoka.png
  file -b "$png" 2>/dev/null | grep -q "^PNG image data, $size x $size," || fail "icon ${size}x${size}: $(file -b "$png" 2>&1)"
done

# The desktop entry.
entry=$root/share/applications/lupoka.desktop
out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
value() { sed -n "s/^$1=//p" "$entry"; }
[ "$(value Name)" = "ルポカ" ] || fail "Name: $(value Name)"
[ "$(value Exec)" = "lupoka %f" ] || fail "Exec: $(value Exec)"
[ "$(value Icon)" = "lupoka" ] || fail "Icon: $(value Icon)"
value Categories | tr ';' '\n' | grep -qx Office || fail "Categories: $(value Categories)"
value Comment | grep -q '[^ -~]' || fail "Comment is not Japanese: $(value Comment)"

# The MIME description: well-formed, taken by shared-mime-info, and every type the entry opens
# is one it defines.
xml=$root/share/mime/packages/lupoka.xml
xmllint --noout "$xml" || fail "the MIME description is not well-formed"
share=$(mktemp -d); trap 'rm -rf "$dest" "$share"' EXIT
mime=$share/mime
mkdir -p "$mime/packages" && cp "$xml" "$mime/packages/"
out=$(XDG_DATA_DIRS="$share" update-mime-database "$mime" 2>&1) && [ -z "$out" ] || fail "update-mime-database: $out"
for type in $(value MimeType | tr ';' ' '); do
  [ -f "$mime/$type.xml" ] || fail "the entry opens $type, which the MIME description does not define"
done
grep -qx '50:application/x-lupoka-layout:\*\.zlw' "$mime/globs2" || fail "no glob *.zlw"
grep -qx '50:application/x-lupoka-merge-data:\*\.zxt' "$mime/globs2" || fail "no glob *.zxt"
for flag in 0 1; do
  grep -aq "Lupo@Sasikomi@$flag@" "$mime/magic" || fail "no magic for the merge header with flag $flag"
done
grep -q 'application/x-lupoka-merge-data text/plain' "$mime/subclasses" || fail "merge data is not text"

# The installed program starts (no build tree beside it) and shows its window.
if command -v xvfb-run >/dev/null && command -v xwininfo >/dev/null; then
  bash "$source/tests/app/start_under_xvfb.sh" "$root/bin/lupoka" || fail "the installed program did not show its window"
else
  echo "note: no virtual display, the installed program was not started"
fi
[ "$fails" -eq 0 ] && echo "install tree: all checks passed"
[ "$fails" -eq 0 ]
