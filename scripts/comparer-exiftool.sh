#!/usr/bin/env bash
# Compares, for each sample of the recent formats and of the places where metadata hide, what
# kolvo-report reads with the recent formats (camera, focal length, date taken, comment,
# caption, credit) with what exiftool finds in the same file.
# exiftool (Debian package libimage-exiftool-perl) is a tool of this comparison only; the
# program never runs it.
# Usage: scripts/comparer-exiftool.sh [SAMPLES_FOLDER...] [-- KOLVO_REPORT]
set -euo pipefail
cd "$(dirname "$0")/.."
dossiers=()
programme=build/tests/cli/kolvo-report
while [ $# -gt 0 ]; do
  if [ "$1" = -- ]; then
    programme=$2
    break
  fi
  dossiers+=("$1")
  shift
done
[ ${#dossiers[@]} -eq 0 ] && dossiers=(../shared/corpus/recent ../shared/corpus/fidelity)
command -v exiftool >/dev/null || { echo "exiftool absent: apt-get install libimage-exiftool-perl" >&2; exit 2; }
[ -x "$programme" ] || { echo "$programme absent: build kolvo-report first" >&2; exit 2; }

# Appareil (bit 0), Focale (bit 1), Date PDV (bit 5), Commentaire (bit 8), Légende, texte
# (bit 14), Crédits (bit 20): one line per image, its fields separated by the unit separator,
# which no value holds and which read does not merge
masque=$(( 1 | 1 << 1 | 1 << 5 | 1 << 8 | 1 << 14 | 1 << 20 ))
us=$'\x1f'
declare -A kolvo
while IFS=$us read -r chemin image appareil focale date commentaire legende credit _; do
  [ "$image" = "Image" ] && continue
  kolvo[$chemin$image]="$appareil$us$focale$us$date$us$commentaire$us$legende$us$credit"
done < <(LC_ALL=C.UTF-8 "$programme" -e -s "$us" -m "$masque" "${dossiers[@]}")

# the first value exiftool finds for a tag, in the order of the groups given
premier() {
  local f=$1
  shift
  exiftool -q -q -s3 "$@" "$f" | head -n 1
}

printf '%b' Fichier "\tAppareil (Kolvo)\tModel (exiftool)\tFocale (Kolvo)\tFocalLength (exiftool)" \
  "\tDate PDV (Kolvo)\tDateTimeOriginal (exiftool)\tCommentaire (Kolvo)\tUserComment (exiftool)" \
  "\tLégende (Kolvo)\tCaption (exiftool)\tCrédits (Kolvo)\tCredit (exiftool)\n"
for dossier in "${dossiers[@]}"; do
  for f in "$dossier"/*; do
    nom=$(basename "$f")
    case "${nom,,}" in *.xmp | *.md) continue ;; esac
    IFS=$us read -r appareil focale date commentaire legende credit <<<"${kolvo[$(realpath -s "$dossier")/$nom]:-$us$us$us$us$us}" || true
    # the EXIF values first, as Kolvo reads them; the date rearranged as Kolvo writes it
    modele=$(premier "$f" -EXIF:Model -XMP-tiff:Model)
    focaleExif=$(premier "$f" -n -EXIF:FocalLength -XMP-exif:FocalLength)
    dateExif=$(premier "$f" -d '%d/%m/%Y %H:%M:%S' -EXIF:DateTimeOriginal -XMP-exif:DateTimeOriginal)
    commentaireExif=$(premier "$f" -EXIF:UserComment)
    description=$(premier "$f" -IPTC:Caption-Abstract -XMP-dc:Description)
    creditExif=$(premier "$f" -IPTC:Credit -XMP-photoshop:Credit)
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$nom" "$appareil" "$modele" "$focale" \
      "$focaleExif" "$date" "$dateExif" "$commentaire" "$commentaireExif" "$legende" "$description" "$credit" "$creditExif"
  done
done
