#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run twice: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins qt6-translations-l10n
  libemf2svg-dev libharfbuzz-dev
  fonts-ipafont fonts-noto-cjk adwaita-icon-theme
  libx11-dev
  libgtest-dev libgmock-dev poppler-utils xvfb xauth x11-utils
  libbenchmark-dev clang
  cups cups-ipp-utils printer-driver-cups-pdf libcups2-dev
  desktop-file-utils libxml2-utils shared-mime-info dpkg-dev file xdg-utils
  lintian appstream man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq "${missing[@]}"
