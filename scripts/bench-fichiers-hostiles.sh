#!/usr/bin/env bash
# Time and peak memory of kolvo-report -e on small forged files that claim far more work or
# memory than they hold (written once by scripts/fichiers-hostiles.py, about 160 MB).
# Usage: scripts/bench-fichiers-hostiles.sh [KOLVO-REPORT] [FOLDER]
#   KOLVO-REPORT  build/tests/cli/kolvo-report by default
#   FOLDER        where the files go, /tmp/kolvo-hostiles by default
#   KOLVO_CAS     the cases to measure, all by default
set -euo pipefail
cd "$(dirname "$0")/.."
programme=${1:-build/tests/cli/kolvo-report}
dossier=${2:-/tmp/kolvo-hostiles}
[ -f "$dossier/.complet" ] || { python3 scripts/fichiers-hostiles.py "$dossier" && touch "$dossier/.complet"; }

printf '%-14s %10s %12s %10s\n' cas secondes "Mo max" "octets"
for cas in ${KOLVO_CAS:-jxl300 jxl4000 heic1000 heic4000 xmp-legende xmp-mots-cles sidecars}; do
  mesure=$(mktemp)
  sortie=$(mktemp)
  /usr/bin/time -v "$programme" -e "$dossier/$cas" >"$sortie" 2>"$mesure" || true
  secondes=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' "$mesure")
  mo=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$mesure")
  printf '%-14s %10s %12s %10s\n' "$cas" "$secondes" "$mo" "$(wc -c <"$sortie")"
  rm -f "$mesure" "$sortie"
done
