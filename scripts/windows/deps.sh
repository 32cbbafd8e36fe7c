#!/usr/bin/env bash
# Builds expat and Brotli for x86_64 Windows with Debian's mingw-w64, from the newest Debian
# source packages that the mirror has for this release, into build/windows/deps/prefix (static
# libraries, headers, pkg-config files); zlib comes from libz-mingw-w64-dev. Once built, a run
# does nothing (remove build/windows/deps to build them again). The sources are fetched with apt-get source through a
# deb-src entry for the machine's own Debian mirror, kept in an apt configuration under the
# build folder: the system's apt configuration is never changed.
# Then checks that a small program linking them cross-builds and, where wine is, runs.
# Usage: scripts/windows/deps.sh   (packages: scripts/install-deps.sh --windows)
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
deps=$racine/build/windows/deps
prefixe=$deps/prefix
toolchain=$racine/cmake/mingw-w64-x86_64.cmake
debut=$(date +%s)

if [ ! -e "$prefixe/.versions" ]; then
  rm -rf "$deps"
  mkdir -p "$deps/apt/sources.list.d" "$deps/apt/lists/partial" "$deps/sources"
  journal=$deps/journal.txt
  trap 'echo "deps.sh failed; its log: $journal" >&2; tail -20 "$journal" >&2' ERR

  # a deb-src entry for the machine's own Debian mirror (the first that its apt sources name),
  # for the release it runs; the security archive serves no sources
  miroir=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
  [ -n "$miroir" ] || miroir=$(sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list | head -1)
  . /etc/os-release
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' "$miroir" \
    "$VERSION_CODENAME" /usr/share/keyrings/debian-archive-keyring.gpg > "$deps/apt/sources.list.d/src.sources"
  apt=(-o Dir::Etc::sourcelist=/dev/null
       -o Dir::Etc::sourceparts="$deps/apt/sources.list.d"
       -o Dir::State::Lists="$deps/apt/lists"
       -o Debug::NoLocking=true -o APT::Sandbox::User=root)
  apt-get "${apt[@]}" -qq update >>"$journal" 2>&1
  (cd "$deps/sources" && apt-get "${apt[@]}" -qq source expat brotli >>"$journal" 2>&1)

  cmake_mingw=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKOLVO_MINGW_DEPS="$prefixe"
               -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefixe" -DBUILD_SHARED_LIBS=OFF)
  source_expat=$(find "$deps/sources" -maxdepth 1 -type d -name 'expat-*' | head -1)
  cmake -S "$source_expat/expat" -B "$deps/build/expat" "${cmake_mingw[@]}" \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
    -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF >>"$journal" 2>&1
  # Debian's patches test XML_DTD's value, as its autotools build defines it; expat's CMake
  # build defines it empty
  sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$deps/build/expat/expat_config.h"
  cmake --build "$deps/build/expat" -j2 >>"$journal" 2>&1
  cmake --install "$deps/build/expat" >>"$journal" 2>&1

  source_brotli=$(find "$deps/sources" -maxdepth 1 -type d -name 'brotli-*' | head -1)
  cmake -S "$source_brotli" -B "$deps/build/brotli" "${cmake_mingw[@]}" -DBROTLI_DISABLE_TESTS=ON >>"$journal" 2>&1
  # only its static libraries, under the plain names that its pkg-config files give, so that
  # every program links them in; its decoder and encoder then need the common part named too
  cmake --build "$deps/build/brotli" -j2 --target brotlicommon-static brotlidec-static brotlienc-static \
    >>"$journal" 2>&1
  mkdir -p "$prefixe/lib/pkgconfig" "$prefixe/include"
  cp -r "$source_brotli/c/include/brotli" "$prefixe/include/"
  for l in common dec enc; do
    cp "$deps/build/brotli/libbrotli$l-static.a" "$prefixe/lib/libbrotli$l.a"
    sed 's/^\(Libs: .*-lbrotli\(dec\|enc\)\)$/\1 -lbrotlicommon/' "$deps/build/brotli/libbrotli$l.pc" \
      > "$prefixe/lib/pkgconfig/libbrotli$l.pc"
  done
  (cd "$deps/sources" && ls -d expat-* brotli-* && x86_64-w64-mingw32-g++-posix -dumpversion) > "$prefixe/.versions"
fi

# A program that parses XML with expat, compresses and expands with Brotli and zlib.
essai=$deps/essai
mkdir -p "$essai"
x86_64-w64-mingw32-g++-posix -std=c++20 -O2 -DXML_STATIC -I"$prefixe/include" \
  "$racine/scripts/windows/EssaiDependances.cpp" -o "$essai/essai.exe" \
  -L"$prefixe/lib" -lexpat -lbrotlienc -lbrotlidec -lbrotlicommon -lz -static
echo "$(paste -sd' ' "$prefixe/.versions") in $prefixe ($(($(date +%s) - debut)) s)"
if command -v wine >/dev/null; then
  export WINEPREFIX=$racine/build/windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wine "$essai/essai.exe" 2>/dev/null
else
  echo "wine is missing: $essai/essai.exe was built, not run"
fi
