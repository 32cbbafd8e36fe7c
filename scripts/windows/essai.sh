#!/usr/bin/env bash
# Runs kolvo-report.exe under Wine on the real samples and compares its raw output, line for
# line, with the Linux command's, both under French regional settings. The folder given on the
# command line is written as Windows writes it (Wine's drive Z: for "/", backslashes); the
# separator that the listing puts after each folder is "/" on both. Prints the differences and
# fails on any.
# Usage: scripts/windows/essai.sh [LINUX_KOLVO_REPORT]   (default: build/tests/cli/kolvo-report)
# The Wine prefix is made in a temporary folder and removed at the end.
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
linux=${1:-$racine/build/tests/cli/kolvo-report}
echantillons=$racine/../shared/corpus/real
if [ ! -d "$echantillons" ]; then
  echo "essai.sh: $echantillons is absent: nothing compared"
  exit 0
fi
echantillons=$(cd "$echantillons" && pwd -P)
[ -x "$linux" ] || { echo "essai.sh: no Linux command at $linux" >&2; exit 1; }

debut=$(date +%s)
exe=$("$racine/scripts/windows/build.sh" | tail -1)
echo "build.sh: $(($(date +%s) - debut)) s"

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
export WINEPREFIX=$travail/wine WINEDEBUG=-all LC_ALL=fr_FR.UTF-8

# The raw report of one folder on both systems, compared; true when they are the same.
comparer() {
  local dossier=$1 nom=$2
  local dossierWindows="Z:${dossier//\//\\}"
  if ! wine "$exe" -r -f raw "$dossierWindows" >"$travail/$nom-windows.txt" 2>"$travail/$nom-windows.err"; then
    echo "essai.sh: kolvo-report.exe failed on $dossierWindows:" >&2
    cat "$travail/$nom-windows.err" >&2
    return 1
  fi
  "$linux" -r -f raw "$dossier" >"$travail/$nom-linux.txt"
  # the first field of each image's line is its folder, which starts with the folder given
  # (through the environment: awk would take the backslashes of -v values as escapes)
  L=$dossier W=$dossierWindows awk -F'|' -v OFS='|' \
    'NR > 1 && index($1, ENVIRON["L"]) == 1 { $1 = ENVIRON["W"] substr($1, length(ENVIRON["L"]) + 1) } { print }' \
    "$travail/$nom-linux.txt" >"$travail/$nom-attendu.txt"
  if diff -u --label "$nom: Linux (paths as Windows writes them)" --label "$nom: Windows (Wine)" \
    "$travail/$nom-attendu.txt" "$travail/$nom-windows.txt" >"$travail/$nom-ecarts.txt"; then
    echo "essai.sh: $nom: the same $(wc -l <"$travail/$nom-windows.txt") lines on Windows and on Linux"
  else
    cat "$travail/$nom-ecarts.txt"
    echo "essai.sh: $nom: $(grep -c '^+[^+]' "$travail/$nom-ecarts.txt" || true) lines differ" >&2
    return 1
  fi
}

# a tree of non-ASCII names, a hidden file (a dot file, which Wine shows as hidden), a link
# to a folder and a loop back to the top
arbre=$travail/arbre
mkdir -p "$arbre/Été/sous"
cp "$echantillons/Canon.jpg" "$arbre/Été/photo é.jpg"
cp "$echantillons/Apple.jpg" "$arbre/Été/sous/a.jpg"
cp "$echantillons/Nikon.jpg" "$arbre/.cachée.jpg"
ln -s ../.. "$arbre/Été/sous/boucle"
ln -s Été "$arbre/lien"

ok=0
comparer "$echantillons" echantillons || ok=1
comparer "$arbre" arbre || ok=1
exit $ok
