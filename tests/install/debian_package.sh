#!/usr/bin/env bash
# Makes the Debian package with cpack into a temporary folder (in the caller's locale, none
# included: the sample folder's Japanese names go in all the same) and checks it: its files are
# the install tree's under /usr, and its dependencies name the libraries the program links (found
# by dpkg-shlibdeps) and what it loads at run time (fonts, image plugins, Qt's Japanese texts).
#   debian_package.sh BUILD_DIR
set -u
build=$(realpath "$1")
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup.sh)"; exit 77; }
done
out=$(mktemp -d); trap 'rm -rf "$out"' EXIT
if ! (cd "$out" && cpack -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1); then
  cat "$out/cpack.log"; exit 1
fi
debs=("$out"/lupoka_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single package: ${debs[*]}"; cat "$out/cpack.log"; exit 1; }
deb=${debs[0]}
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lupoka ] || fail "Package: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
for dep in libqt6widgets6 libqt6printsupport6 libqt6svg6 libharfbuzz0b libemf2svg1 libc6 \
           fonts-ipafont fonts-noto-cjk qt6-image-formats-plugins qt6-translations-l10n; do
  printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$dep" || fail "Depends lacks $dep: $depends"
done

# Its files, unpacked (tar lists non-ASCII names escaped outside a UTF-8 locale).
mkdir "$out/x" && dpkg-deb -x "$deb" "$out/x" || fail "dpkg-deb cannot unpack it"
for f in usr/bin/lupoka usr/share/applications/lupoka.desktop usr/share/mime/packages/lupoka.xml \
         usr/share/icons/hicolor/scalable/apps/lupoka.svg usr/share/icons/hicolor/48x48/apps/lupoka.png \
         usr/share/lupoka/サンプルデータ/縦書き.zlw usr/share/lupoka/サンプルデータ/差込カード.zxt; do
  [ -f "$out/x/$f" ] || fail "the package lacks /$f"
done
outside=$(cd "$out/x" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"
# Stripped: no debugging sections in the installed program.
file -b "$out/x/usr/bin/lupoka" | grep -q ', stripped' || fail "the program is not stripped: $(file -b "$out/x/usr/bin/lupoka")"
[ "$fails" -eq 0 ] && echo "package $(basename "$deb"): all checks passed; Depends: $depends"
[ "$fails" -eq 0 ]
