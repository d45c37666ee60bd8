#!/usr/bin/env bash
# Installs the Debian package with apt-get (which brings its dependencies) and starts the
# installed program on a virtual display with a sample document, then prints a summary.
#   bash scripts/package-check.sh [PACKAGE.deb]
# Without a package it is made first (setup, build, cpack). Run by hand, as root or through
# sudo; on a bare machine, for example: give the package in the folder that is copied in as
# ../shared and run 'bash scripts/package-check.sh ../shared/lupoka_<version>_amd64.deb'.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
deb=${1:-}
if [ -z "$deb" ]; then
  bash scripts/setup.sh
  bash scripts/build.sh
  (cd "${BUILD_DIR:-build}" && cpack -G DEB >/dev/null)
  deb=$(ls -t "${BUILD_DIR:-build}"/lupoka_*.deb | head -n 1)
fi
deb=$(realpath "$deb")
start=$(date +%s)
$SUDO apt-get update -qq
before=$(dpkg-query -W -f='${Package}\n' | wc -l)
$SUDO apt-get install -y -qq "$deb" >/dev/null
after=$(dpkg-query -W -f='${Package}\n' | wc -l)
status=0
note() { printf '%-22s %s\n' "$1" "$2"; }
bad() { note "$1" "FAIL: $2"; status=1; }

# Every library the program and its Qt plugins need is there before anything else is installed.
missing=$( (ldd /usr/bin/lupoka; for p in /usr/lib/*/qt6/plugins/{platforms/libqxcb,imageformats/libqsvg,imageformats/libqtiff,printsupport/libcupsprintersupport}.so; do
  [ -f "$p" ] && ldd "$p"; done) 2>&1 | grep 'not found' | sort -u || true)
plugins=$(for p in platforms/libqxcb imageformats/libqsvg imageformats/libqtiff printsupport/libcupsprintersupport; do
  ls /usr/lib/*/qt6/plugins/$p.so >/dev/null 2>&1 || printf '%s ' "$p"; done)
# The tools of this check, not of the program.
$SUDO apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils man-db >/dev/null

note package "$(dpkg-query -W -f='${Package} ${Version}, ${Installed-Size} KiB installed' lupoka)"
note "with it" "$((after - before - 1)) other packages"
[ -z "$missing" ] && note libraries "all found" || bad libraries "$missing"
[ -z "$plugins" ] && note "Qt plugins" "xcb, svg, tiff, cups present" || bad "Qt plugins" "missing $plugins"
fonts=$(fc-list :lang=ja family 2>/dev/null | grep -c -i -E 'IPA|Noto' || true)
[ "$fonts" -gt 0 ] && note "Japanese fonts" "$fonts faces" || bad "Japanese fonts" "none"
[ -f /usr/share/applications/lupoka.desktop ] && note "desktop entry" "$(grep '^Exec=' /usr/share/applications/lupoka.desktop)" ||
  bad "desktop entry" "missing"
if command -v update-mime-database >/dev/null; then
  [ -f /usr/share/mime/application/x-lupoka-layout.xml ] && [ -f /usr/share/mime/application/x-lupoka-merge-data.xml ] &&
    note "MIME types" "registered (.zlw, .zxt)" || bad "MIME types" "not registered"
else
  note "MIME types" "shared-mime-info is not installed: not registered"
fi
page=$(man -w lupoka 2>/dev/null || true)
[ -n "$page" ] && man lupoka 2>/dev/null | grep -q 'lupoka' && note "manual page" "$page" || bad "manual page" "man lupoka finds none"
command -v xdg-open >/dev/null && note "help opener" "$(command -v xdg-open)" || bad "help opener" "no xdg-open"
[ -f /usr/share/doc/lupoka/copyright ] && note "copyright" "/usr/share/doc/lupoka/copyright" || bad "copyright" "missing"
sample=/usr/share/lupoka/サンプルデータ/縦書き.zlw
[ -f "$sample" ] && note "sample folder" "$(ls /usr/share/lupoka/サンプルデータ | wc -l) files in /usr/share/lupoka/サンプルデータ" ||
  bad "sample folder" "no $sample"

# The program with a sample document, on a virtual display, with no locale, in a fresh home.
home=$(mktemp -d)
export LC_ALL=C.UTF-8
title=$(HOME="$home" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  cd "$HOME"
  env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES lupoka "$0" >"$HOME/out.log" 2>&1 &
  pid=$!
  for i in $(seq 1 300); do
    t=$(xwininfo -root -tree 2>/dev/null | grep -o "\"[^\"]*縦書き[^\"]*ルポカ[^\"]*\"" | head -n 1)
    if [ -n "$t" ]; then echo "$t"; kill $pid; wait $pid 2>/dev/null; exit 0; fi
    kill -0 $pid 2>/dev/null || break
    sleep 0.2
  done
  xwininfo -root -tree 2>/dev/null | grep -o "\"[^\"]*ルポカ[^\"]*\"" | sort -u | tr "\n" " "
  kill $pid 2>/dev/null; cat "$HOME/out.log" >&2; exit 1' "$sample") || true
rm -rf "$home"
case "$title" in
  *縦書き*) note "program started" "window $title" ;;
  "") bad "program started" "no window within a minute" ;;
  *) bad "program started" "no window with the document's name; windows: $title" ;;
esac
note "time" "$(( $(date +%s) - start )) s"
exit "$status"
