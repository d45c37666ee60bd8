#!/usr/bin/env bash
# Installs the Debian packages that are missing, by group:
#   program  building the program (with its data folder, manuals and icon) and running it
#   tests    what the tests, benchmarks, fuzz runs and package checks need besides
#   setup.sh [GROUP...]               no group: both, as scripts/test.sh needs them
#   setup.sh --installed [GROUP...]   installs nothing; succeeds when every package is there
# Safe to run twice: packages already present are left alone.
set -euo pipefail

PROGRAM=(
  g++ cmake ninja-build pkg-config dpkg-dev
  qt6-base-dev qt6-svg-dev libemf2svg-dev libharfbuzz-dev libcups2-dev libx11-dev
  qt6-image-formats-plugins qt6-translations-l10n
  fonts-ipafont fonts-noto-cjk adwaita-icon-theme
  shared-mime-info xdg-utils
)
TESTS=(
  libgtest-dev libgmock-dev libbenchmark-dev clang
  poppler-utils xvfb xauth x11-utils
  cups cups-ipp-utils printer-driver-cups-pdf
  desktop-file-utils libxml2-utils file lintian appstream man-db
)

check_only=0
if [ "${1:-}" = --installed ]; then check_only=1; shift; fi
[ $# -gt 0 ] || set -- program tests
packages=()
for group in "$@"; do
  case "$group" in
    program) packages+=("${PROGRAM[@]}") ;;
    tests) packages+=("${TESTS[@]}") ;;
    *) echo "setup.sh: no package group '$group' (program, tests)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
[ "$check_only" -eq 0 ] || exit 1

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq "${missing[@]}"
