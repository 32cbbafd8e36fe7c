#!/usr/bin/env bash
# Compares, for each sample of the recent formats, what kolvo-report reads with the recent
# formats (camera, date taken, XMP caption) with what exiftool finds in the same file.
# exiftool (Debian package libimage-exiftool-perl) is a tool of this comparison only; the
# program never runs it.
# Usage: scripts/comparer-exiftool.sh [SAMPLES_FOLDER] [KOLVO_REPORT]
set -euo pipefail
cd "$(dirname "$0")/.."
echantillons=${1:-../shared/corpus/recent}
programme=${2:-build/tests/cli/kolvo-report}
command -v exiftool >/dev/null || { echo "exiftool absent: apt-get install libimage-exiftool-perl" >&2; exit 2; }
[ -x "$programme" ] || { echo "$programme absent: build kolvo-report first" >&2; exit 2; }

# Appareil (bit 0), Date PDV (bit 5), Légende, texte (bit 14): one line per image, its fields
# separated by the unit separator, which no value holds and which read does not merge
masque=$(( 1 | 1 << 5 | 1 << 14 ))
us=$'\x1f'
declare -A kolvo
while IFS=$us read -r _chemin image appareil date legende _; do
  [ "$image" = "Image" ] && continue
  kolvo[$image]="$appareil$us$date$us$legende"
done < <(LC_ALL=fr_FR.UTF-8 "$programme" -e -s "$us" -m "$masque" "$echantillons")

printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' Fichier "Appareil (Kolvo)" "Model (exiftool)" "Date PDV (Kolvo)" \
  "DateTimeOriginal (exiftool)" "Légende (Kolvo)" "XMP-dc:Description (exiftool)"
for f in "$echantillons"/*; do
  nom=$(basename "$f")
  case "${nom,,}" in *.xmp) continue ;; esac
  IFS=$us read -r appareil date legende <<<"${kolvo[$nom]:-$us$us}" || true
  # the EXIF values first, as Kolvo reads them; the date rearranged as Kolvo writes it
  modele=$(exiftool -q -q -s3 -EXIF:Model "$f" | head -n 1)
  dateExif=$(exiftool -q -q -s3 -d '%d/%m/%Y %H:%M:%S' -EXIF:DateTimeOriginal "$f" | head -n 1)
  description=$(exiftool -q -q -s3 -XMP-dc:Description "$f" | head -n 1)
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$nom" "$appareil" "$modele" "$date" "$dateExif" "$legende" "$description"
done
