#!/usr/bin/env bash
# Cross-builds the window program Kolvo.exe for x86_64 Windows against Qt for mingw-w64, with
# warnings as errors, into build/windows-qt, then its installer kolvo-1.00-setup.exe with
# makensis (packaging/windows/kolvo.nsi). Qt is the archive of scripts/windows/qt.sh: the one in
# ../shared/windows/ beside the project when present, else the one that qt.sh left in
# build/windows-qt/; it is checked against its SHA-256 and unpacked once into the build folder.
# The last two lines printed are the paths of the installer and of Kolvo.exe.
# Usage: scripts/windows/build-fenetre.sh   (packages: scripts/install-deps.sh --windows)
# Exits with status 3, having printed why, when there is no Qt archive.
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
sortie=$racine/build/windows-qt
archive=qt6-mingw-6.4.2.tar.xz

depot=
for d in "$racine/../shared/windows" "$sortie"; do
  if [ -f "$d/$archive" ] && [ -f "$d/$archive.sha256" ]; then
    depot=$(cd "$d" && pwd)
    break
  fi
done
if [ -z "$depot" ]; then
  echo "build-fenetre.sh: no $archive (scripts/windows/qt.sh makes it)"
  exit 3
fi

# Qt, unpacked once for each archive
somme=$(cut -d' ' -f1 "$depot/$archive.sha256")
qt=$sortie/qt6-mingw
if [ "$(cat "$qt/.sha256" 2>/dev/null)" != "$somme" ]; then
  (cd "$depot" && sha256sum --check --quiet "$archive.sha256")
  rm -rf "$qt"
  mkdir -p "$sortie"
  tar xJf "$depot/$archive" -C "$sortie"
  echo "$somme" >"$qt/.sha256"
fi

"$racine/scripts/windows/deps.sh" >/dev/null

# Kolvo.exe takes the C++ runtime from mingw's DLLs, as Qt's own DLLs do: one runtime in the
# process (the toolchain file links the core's programs statically).
construction=$sortie/build
export CCACHE_BASEDIR=$racine CCACHE_NOHASHDIR=1
lanceur=()
command -v ccache >/dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$racine" -B "$construction" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$racine/cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_EXE_LINKER_FLAGS="" -DCMAKE_BUILD_TYPE=Release -DKOLVO_WERROR=ON -DKOLVO_TESTS=OFF \
  "${lanceur[@]}" >/dev/null
cmake --build "$construction" -j2 --target Kolvo
exe=$construction/app/Kolvo.exe

# What the installer carries, laid out as installed: the program, the Qt plugins it loads and
# Qt's French texts, then every DLL that one of them imports, found among Qt's and mingw's
# (the others are Windows' own)
installation=$sortie/installation
rm -rf "$installation"
mkdir -p "$installation/platforms" "$installation/styles" "$installation/translations"
x86_64-w64-mingw32-strip -o "$installation/Kolvo.exe" "$exe"
cp "$qt/plugins/platforms/qwindows.dll" "$installation/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$installation/styles/"
cp /usr/share/qt6/translations/qtbase_fr.qm "$installation/translations/"
# Qt finds its plugins and translations beside the program
printf '[Paths]\nPrefix = .\n' >"$installation/qt.conf"
dossiersDll=("$qt/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
  /usr/x86_64-w64-mingw32/lib)
importer() {
  local dll dossier
  for dll in $(x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    [ -e "$installation/$dll" ] && continue
    for dossier in "${dossiersDll[@]}"; do
      if [ -f "$dossier/$dll" ]; then
        cp "$dossier/$dll" "$installation/"
        importer "$installation/$dll"
        break
      fi
    done
  done
}
for f in "$installation/Kolvo.exe" "$installation"/platforms/*.dll "$installation"/styles/*.dll; do importer "$f"; done

# The uninstaller removes these files and folders, and nothing else
fichiers=$sortie/fichiers.nsh
(
  cd "$installation"
  find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
) >"$fichiers"

makensis -V2 -DSOURCE="$installation" -DFICHIERS="$fichiers" -DSORTIE="$sortie/kolvo-1.00-setup.exe" \
  "$racine/packaging/windows/kolvo.nsi"
echo "$sortie/kolvo-1.00-setup.exe"
echo "$exe"
