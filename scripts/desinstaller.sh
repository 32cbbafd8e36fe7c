#!/usr/bin/env bash
# Removes what `cmake --install` put, as its manifest lists it, and the folders that the
# installation made and that are empty now; the standard folders of the prefix that Debian
# makes (bin, share, share/man...) stay, even empty.
# Usage: [DESTDIR=...] scripts/desinstaller.sh [BUILD_FOLDER [PREFIX]]
set -euo pipefail
build=${1:-build/release}
manifeste=$build/install_manifest.txt
prefixe=${2:-$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")}
racine=${DESTDIR:-}$prefixe
[ -f "$manifeste" ] || { echo "no $manifeste: nothing was installed from $build" >&2; exit 1; }

gardes=("$racine")
for d in bin etc games include lib sbin share share/man src; do gardes+=("$racine/$d"); done
garde() {
  local d
  for d in "${gardes[@]}"; do [ "$1" = "$d" ] && return 0; done
  return 1
}

while IFS= read -r fichier || [ -n "$fichier" ]; do
  [ -n "$fichier" ] || continue
  # the manifest names the files without DESTDIR
  [ -n "${DESTDIR:-}" ] && [[ $fichier != "$DESTDIR"/* ]] && fichier=$DESTDIR$fichier
  [[ $fichier == "$racine"/* ]] || { echo "not under $racine, left: $fichier" >&2; continue; }
  rm -fv -- "$fichier"
  dossier=$(dirname -- "$fichier")
  # up to the prefix, while the folder is empty and not one of the standard ones
  while [[ $dossier == "$racine"/* ]] && ! garde "$dossier" && rmdir -- "$dossier" 2>/dev/null; do
    echo "removed folder '$dossier'"
    dossier=$(dirname -- "$dossier")
  done
done <"$manifeste"
