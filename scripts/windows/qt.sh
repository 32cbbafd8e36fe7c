#!/usr/bin/env bash
# Builds Qt 6.4.2 for x86_64 Windows with Debian's mingw-w64 (posix threads), as shared
# libraries, release, stripped: QtCore, QtGui, QtWidgets, QtPrintSupport, QtConcurrent, QtTest
# and QtXml, the platform plugins (qwindows, qdirect2d, qminimal, qoffscreen), the Vista style
# and the GIF, ICO and JPEG image plugins. The sources are those of Debian's qt6-base source
# package of the version that the machine's own Qt has (its host tools, moc, rcc and uic, serve
# the cross-build: QT_HOST_PATH), with their bundled zlib, PCRE2, HarfBuzz, FreeType, libpng
# and libjpeg; they come through a deb-src entry for the machine's own Debian mirror, kept in an
# apt configuration under the work folder (the system's is never changed), and nothing else is
# fetched. Left out: OpenGL, Vulkan, networking, SQL and D-Bus, which the window does not use;
# WinTab tablets, whose header Debian's source leaves out; and QtSvg, whose source package the
# mirror does not serve: the window's SVG pictures are rendered to PNG when Kolvo.exe is built
# (cmake/RessourcesWindows.cmake).
#
# The result is one archive, build/windows-qt/qt6-mingw-6.4.2.tar.xz, and its SHA-256 beside it
# (.sha256), which scripts/windows/build-fenetre.sh takes when ../shared/windows/ has none.
# About an hour on two cores; not part of scripts/test.sh.
#
# Usage: scripts/windows/qt.sh [--configurer]   (packages: scripts/install-deps.sh --windows)
#   --configurer  stops once Qt's build is configured (a few minutes), to check the setup.
set -euo pipefail
case ${1:-} in
  "") jusquau=archive ;;
  --configurer) jusquau=configuration ;;
  -h | --help) sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"; exit 0 ;;
  *) echo "usage: scripts/windows/qt.sh [--configurer]" >&2; exit 2 ;;
esac

racine=$(cd "$(dirname "$0")/../.." && pwd)
sortie=$racine/build/windows-qt
travail=$sortie/qt
archive=qt6-mingw-6.4.2.tar.xz
for outil in x86_64-w64-mingw32-g++-posix cmake ninja dpkg-source xz /usr/lib/qt6/libexec/moc; do
  command -v "$outil" >/dev/null || { echo "qt.sh: $outil is missing: scripts/install-deps.sh --windows" >&2; exit 1; }
done
version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
case $version in
  6.4.2+*) ;;
  *) echo "qt.sh: the host tools are Qt $version, not 6.4.2" >&2; exit 1 ;;
esac
debut=$(date +%s)
mkdir -p "$travail/apt/sources.list.d" "$travail/apt/lists/partial" "$travail/sources"

# a deb-src entry for the machine's own Debian mirror (the first that its apt sources name)
miroir=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
[ -n "$miroir" ] || miroir=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list | head -1)
. /etc/os-release
printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' "$miroir" \
  "$VERSION_CODENAME" /usr/share/keyrings/debian-archive-keyring.gpg >"$travail/apt/sources.list.d/src.sources"
apt=(-o Dir::Etc::sourcelist=/dev/null
     -o Dir::Etc::sourceparts="$travail/apt/sources.list.d"
     -o Dir::State::Lists="$travail/apt/lists"
     -o Debug::NoLocking=true -o APT::Sandbox::User=root)
source=$travail/sources/qtbase-everywhere-src-6.4.2
# fetched, unpacked and changed once; a run stopped on the way starts this part again
if [ ! -e "$travail/sources/.pretes" ]; then
  rm -rf "$source"
  apt-get "${apt[@]}" -qq update
  (cd "$travail/sources" && apt-get "${apt[@]}" -qq source --download-only "qt6-base=$version")
  tar xJf "$travail"/sources/qt6-base_6.4.2+dfsg.orig.tar.xz -C "$travail/sources"
  # Without the WinTab header the Windows platform plugin is built without WinTab tablets
  # (pens still work through Windows' pointer messages).
  p=$source/src/plugins/platforms/windows
  grep -rl 'QT_CONFIG(tabletevent)' "$p" | xargs sed -i 's/QT_CONFIG(tabletevent)/0/g'
  sed -i 's/CONDITION QT_FEATURE_tabletevent/CONDITION FALSE/' "$p/CMakeLists.txt" "$p/../direct2d/CMakeLists.txt"
  # Without OpenGL, Qt 6.4.2 still marks dynamic GL on: its one use in the plugin goes.
  sed -i 's/QT_CONFIG(dynamicgl)/0/g' "$p/qwindowswindow.cpp"
  touch "$travail/sources/.pretes"
fi

# Qt's own cross-build takes the bare mingw-w64 toolchain: the project's links its programs
# statically and with libraries that Qt does not use.
cat >"$travail/mingw.cmake" <<'FIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
FIN
prefixe=$travail/installation/qt6-mingw
rm -rf "$travail/installation"
nice cmake -G Ninja -S "$source" -B "$travail/build" \
  -DCMAKE_TOOLCHAIN_FILE="$travail/mingw.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefixe" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_system_zlib=OFF \
  -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_concurrent=ON \
  -DFEATURE_printsupport=ON -DFEATURE_testlib=ON >"$travail/configuration.txt"
echo "qt.sh: configured in $(($(date +%s) - debut)) s (its log: $travail/configuration.txt)"
[ "$jusquau" = configuration ] && exit 0

nice cmake --build "$travail/build" --parallel 2
cmake --install "$travail/build" --strip >/dev/null
rm -rf "$prefixe/doc"
tar cf - -C "$travail/installation" qt6-mingw | xz -T2 -6 >"$sortie/$archive.partiel"
mv "$sortie/$archive.partiel" "$sortie/$archive"
(cd "$sortie" && sha256sum "$archive" >"$archive.sha256")
echo "qt.sh: $sortie/$archive ($(du -h "$sortie/$archive" | cut -f1), $(($(date +%s) - debut)) s)"
