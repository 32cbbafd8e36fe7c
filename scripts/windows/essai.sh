#!/usr/bin/env bash
# Runs kolvo-report.exe under Wine and compares its raw output, line for line, with the Linux
# command's, both under French regional settings: the real samples (the folder, and one file
# of it named alone), and a tree of non-ASCII names, a file hidden by its Windows attribute, a
# dot file, a link to a folder and a loop back to the top. Each path is given to Windows as it
# writes it (Wine's drive Z: for "/", backslashes), and each path of the Linux output is
# written so before the comparison: nothing else may differ. Prints the differences and fails
# on any.
# Usage: scripts/windows/essai.sh [LINUX_KOLVO_REPORT [KOLVO_REPORT_EXE]]
#   (defaults: build/tests/cli/kolvo-report, and the one scripts/windows/build.sh builds)
# The Wine prefix is made in a temporary folder and removed at the end.
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
linux=${1:-$racine/build/tests/cli/kolvo-report}
exe=${2:-}
echantillons=$racine/../shared/corpus/real
if [ ! -d "$echantillons" ]; then
  echo "essai.sh: $echantillons is absent: nothing compared"
  exit 0
fi
echantillons=$(cd "$echantillons" && pwd -P)
[ -x "$linux" ] || { echo "essai.sh: no Linux command at $linux" >&2; exit 1; }

if [ -z "$exe" ]; then
  debut=$(date +%s)
  exe=$("$racine/scripts/windows/build.sh" | tail -1)
  echo "build.sh: $(($(date +%s) - debut)) s"
fi

travail=$(mktemp -d)
export WINEPREFIX=$travail/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=fr_FR.UTF-8
trap 'wineserver -k 2>/dev/null || true; rm -rf "$travail"' EXIT

# A Linux path as Windows writes it.
windows() {
  local chemin=$1
  printf 'Z:%s' "${chemin//\//\\}"
}

# The raw report of one path on both systems, compared; true when they are the same.
comparer() {
  local chemin=$1 nom=$2
  shift 2
  if ! wine "$exe" "$@" -f raw "$(windows "$chemin")" >"$travail/$nom-windows.txt" 2>"$travail/$nom-windows.err"; then
    echo "essai.sh: kolvo-report.exe failed on $(windows "$chemin"):" >&2
    cat "$travail/$nom-windows.err" >&2
    return 1
  fi
  "$linux" "$@" -f raw "$chemin" >"$travail/$nom-linux.txt"
  # the first field of each image's line is its folder, an absolute path
  awk -F'|' -v OFS='|' 'NR > 1 && substr($1, 1, 1) == "/" { gsub("/", "\\", $1); $1 = "Z:" $1 } { print }' \
    "$travail/$nom-linux.txt" >"$travail/$nom-attendu.txt"
  if diff -u --label "$nom: Linux (paths as Windows writes them)" --label "$nom: Windows (Wine)" \
    "$travail/$nom-attendu.txt" "$travail/$nom-windows.txt" >"$travail/$nom-ecarts.txt"; then
    echo "essai.sh: $nom: the same $(($(wc -l <"$travail/$nom-windows.txt") - 1)) images on Windows and on Linux"
  else
    cat "$travail/$nom-ecarts.txt"
    echo "essai.sh: $nom: $(grep -c '^+[^+]' "$travail/$nom-ecarts.txt" || true) lines differ" >&2
    return 1
  fi
}

# a tree of non-ASCII names, a file hidden by its attribute, a dot file (which both skip), a
# link to a folder and a loop back to the top
arbre=$travail/arbre
mkdir -p "$arbre/Été/sous" "$arbre/Ωmega"
cp "$echantillons/Canon.jpg" "$arbre/Été/photo é.jpg"
cp "$echantillons/Apple.jpg" "$arbre/Été/sous/a.jpg"
cp "$echantillons/Nikon.jpg" "$arbre/.cachée.jpg"
cp "$echantillons/Sony.jpg" "$arbre/Ωmega/caché.jpg"
ln -s ../.. "$arbre/Été/sous/boucle"
ln -s Été "$arbre/lien"
wine cmd /c attrib +h "$(windows "$arbre/Ωmega/caché.jpg")" >/dev/null 2>&1
if ! wine cmd /c attrib "$(windows "$arbre/Ωmega/caché.jpg")" 2>/dev/null | sed 's/Z:.*//' | grep -q H; then
  echo "essai.sh: Wine cannot mark a file hidden here: $arbre/Ωmega/caché.jpg stays a plain file"
fi

ok=0
comparer "$echantillons" echantillons -r || ok=1
comparer "$echantillons/Canon.jpg" fichier || ok=1
comparer "$arbre" arbre -r || ok=1

# -o writes the same bytes into a file of a non-ASCII name, and replaces it when it exists
sortie="$travail/sortie é.txt"
for tour in 1 2; do
  if wine "$exe" -r -f raw -o "$(windows "$sortie")" "$(windows "$echantillons")" 2>"$travail/sortie.err" &&
    cmp -s "$sortie" "$travail/echantillons-windows.txt"; then
    echo "essai.sh: -o, $([ $tour = 1 ] && echo "a new file" || echo "the file replaced"): the same bytes as the standard output"
  else
    cat "$travail/sortie.err" >&2
    echo "essai.sh: -o into $(windows "$sortie") did not write the standard output's bytes" >&2
    ok=1
  fi
done
exit $ok
