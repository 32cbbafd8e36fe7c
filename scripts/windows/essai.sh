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
dossierWindows="Z:${echantillons//\//\\}"
wine "$exe" -r -f raw "$dossierWindows" >"$travail/windows.txt" 2>"$travail/windows.err" || {
  echo "essai.sh: kolvo-report.exe failed:" >&2
  cat "$travail/windows.err" >&2
  exit 1
}
"$linux" -r -f raw "$echantillons" >"$travail/linux.txt"

# the first field of each image's line is its folder, which starts with the folder given
# (through the environment: awk would take the backslashes of -v values as escapes)
L=$echantillons W=$dossierWindows awk -F'|' -v OFS='|' \
  'NR > 1 && index($1, ENVIRON["L"]) == 1 { $1 = ENVIRON["W"] substr($1, length(ENVIRON["L"]) + 1) } { print }' \
  "$travail/linux.txt" >"$travail/attendu.txt"
if diff -u --label "Linux (paths as Windows writes them)" --label "Windows (Wine)" \
  "$travail/attendu.txt" "$travail/windows.txt" >"$travail/ecarts.txt"; then
  echo "essai.sh: the same $(wc -l <"$travail/windows.txt") lines on Windows and on Linux"
else
  cat "$travail/ecarts.txt"
  echo "essai.sh: $(grep -c '^+[^+]' "$travail/ecarts.txt" || true) lines differ" >&2
  exit 1
fi
