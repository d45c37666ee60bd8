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
names() { printf '%s\n' "$1" | tr ',' '\n' | sed 's/^ *//; s/ .*//'; }
for dep in libqt6widgets6 libqt6printsupport6 libqt6svg6 libharfbuzz0b libemf2svg1 libc6 \
           fonts-ipafont qt6-image-formats-plugins qt6-translations-l10n xdg-utils; do
  names "$depends" | grep -qx "$dep" || fail "Depends lacks $dep: $depends"
done
names "$(field Recommends)" | grep -qx fonts-noto-cjk || fail "Recommends lacks fonts-noto-cjk: $(field Recommends)"
# A PDF viewer for the PDF guides: any one of them.
field Suggests | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -qx evince || fail "Suggests no PDF viewer: $(field Suggests)"
case "$(field Maintainer)" in
  *@localhost*|*@localdomain*|"") fail "Maintainer is no real address: $(field Maintainer)" ;;
esac

# Its files, unpacked (tar lists non-ASCII names escaped outside a UTF-8 locale).
mkdir "$out/x" && dpkg-deb -x "$deb" "$out/x" || fail "dpkg-deb cannot unpack it"
for f in usr/bin/lupoka usr/share/applications/lupoka.desktop usr/share/mime/packages/lupoka.xml \
         usr/share/icons/hicolor/scalable/apps/lupoka.svg usr/share/icons/hicolor/48x48/apps/lupoka.png \
         usr/share/lupoka/サンプルデータ/縦書き.zlw usr/share/lupoka/サンプルデータ/差込カード.zxt \
         usr/share/doc/lupoka/copyright usr/share/doc/lupoka/changelog.gz \
         usr/share/man/man1/lupoka.1.gz usr/share/man/ja/man1/lupoka.1.gz \
         usr/share/metainfo/example.c_seed_5add60c0.lupoka.metainfo.xml; do
  [ -f "$out/x/$f" ] || fail "the package lacks /$f"
done
outside=$(cd "$out/x" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"
# Stripped: no debugging sections in the installed program.
file -b "$out/x/usr/bin/lupoka" | grep -q ', stripped' || fail "the program is not stripped: $(file -b "$out/x/usr/bin/lupoka")"
grep -qx 'Exec=lupoka %f' "$out/x/usr/share/applications/lupoka.desktop" ||
  fail "the desktop entry does not open one file: $(grep '^Exec=' "$out/x/usr/share/applications/lupoka.desktop")"

# What Debian's own checks say of it: lintian (no error or warning; information tags are listed),
# the desktop entry, the AppStream metadata and the manual pages as man renders them.
if command -v lintian >/dev/null; then
  lintian -I --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1
  grep -E '^[EW]: ' "$out/lintian.log" && fail "lintian reports errors or warnings"
  grep -E '^I: ' "$out/lintian.log" | sed 's/^/lintian (information): /'
else
  fail "lintian is not installed (scripts/setup.sh)"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$out/x/usr/share/applications/lupoka.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$out/x/usr/share/metainfo/example.c_seed_5add60c0.lupoka.metainfo.xml" ||
    fail "appstreamcli validate"
else
  fail "appstreamcli is not installed (scripts/setup.sh)"
fi
for page in usr/share/man/man1/lupoka.1.gz usr/share/man/ja/man1/lupoka.1.gz; do
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$out/x/$page" 2>"$out/man.err")
  [ -s "$out/man.err" ] && fail "man warns on /$page: $(cat "$out/man.err")"
  printf '%s\n' "$text" | grep -q 'lupoka' || fail "man shows nothing of /$page"
done

[ "$fails" -eq 0 ] && echo "package $(basename "$deb"): all checks passed; Depends: $depends"
[ "$fails" -eq 0 ]
