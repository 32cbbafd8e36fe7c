#!/usr/bin/env bash
# Installs the Debian packages that Kolvo needs, when missing: those that building and running
# it need; with --tests, also those of the tests, the fuzzing and the package checks (clang's
# fuzzer runtime, GoogleTest, lintian...); with --windows, also those of the cross-build for
# Windows (scripts/windows/): mingw-w64, Wine, NSIS, zlib for mingw, and what apt-get source
# needs. Further arguments are more packages.
# Usage: scripts/install-deps.sh [--tests] [--windows] [PACKAGE...]
set -euo pipefail

tests=false
windows=false
while [ "${1:-}" = --tests ] || [ "${1:-}" = --windows ]; do
  case $1 in
    --tests) tests=true ;;
    --windows) windows=true ;;
  esac
  shift
done

# building (the PNG icons are rendered from the SVG one by rsvg-convert) and running: the
# French locale, the French texts of Qt's own dialogs, a font
paquets=(
  cmake ninja-build g++ pkg-config libexpat1-dev libbrotli-dev zlib1g-dev liburing-dev librsvg2-bin
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-svg-dev libqt6svg6 libgl-dev
  fonts-dejavu-core locales libc-l10n
  "$@"
)
if $tests; then
  paquets+=(
    clang clang-format libclang-rt-14-dev libgtest-dev
    desktop-file-utils appstream man-db groff-base dpkg-dev file lintian
    poppler-utils
  )
fi
if $windows; then
  paquets+=(g++-mingw-w64-x86-64-posix wine wine64 nsis libz-mingw-w64-dev dpkg-dev xz-utils)
  # the window under Wine (scripts/windows/fenetre.sh): a virtual screen, keys and clicks, screenshots
  paquets+=(xvfb xdotool imagemagick)
fi

manquants=()
for p in "${paquets[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    manquants+=("$p")
  fi
done

sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installing: ${manquants[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

# The program follows the system locale and the tests run it in French: the locale must
# exist, or the C library falls back to "C" (English system messages, a full stop for the
# decimal separator) and Qt warns on standard error.
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  echo "Generating the fr_FR.UTF-8 locale"
  if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
    if grep -q '^# *fr_FR\.UTF-8 UTF-8' /etc/locale.gen; then
      $sudo sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^fr_FR\.UTF-8 UTF-8' /etc/locale.gen; then
      echo 'fr_FR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    $sudo locale-gen
  else
    $sudo localedef -i fr_FR -c -f UTF-8 -A /usr/share/locale/locale.alias fr_FR.UTF-8
  fi
fi
