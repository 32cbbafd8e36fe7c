#!/usr/bin/env bash
# Compares, for each sample of the recent formats and of the places where metadata hide, what
# kolvo-report reads with the recent formats (camera, focal length, 35 mm focal length,
# aperture, date taken, ISO speed, comment, white balance, caption, credit) with what exiftool
# finds in the same file: one line per file on the standard output, the values side by side;
# then, on the error output, how many of exiftool's values Kolvo gives, item by item.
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

# The items compared, in the order of their bits: Kolvo's label, its bit, exiftool's tags in
# the order in which Kolvo looks (the EXIF ones, then their XMP forms), the tags that a movie
# adds after them, and how two values are compared.
colonnes=(
  "Appareil|0|-EXIF:Model -XMP-tiff:Model|-Keys:Model -UserData:Model|texte"
  "Focale|1|-EXIF:FocalLength -XMP-exif:FocalLength|-Pentax:FocalLength|nombre"
  "Focale (35 mm)|2|-EXIF:FocalLengthIn35mmFormat -XMP-exif:FocalLengthIn35mmFormat|-Keys:CameraFocalLength35mmEquivalent|nombre"
  "Diaphragme|4|-EXIF:FNumber -XMP-exif:FNumber|-Pentax:FNumber|nombre"
  "Date PDV|5|-EXIF:DateTimeOriginal -XMP-exif:DateTimeOriginal|-Keys:CreationDate -QuickTime:CreateDate|date"
  "ISO|6|-EXIF:ISO -XMP-exif:ISO|-Pentax:ISO|nombre"
  "Commentaire|8|-EXIF:UserComment||texte"
  "Balance des Blancs|11|-EXIF:WhiteBalance -XMP-exif:WhiteBalance|-Pentax:WhiteBalance|balance"
  "Légende, texte|14|-IPTC:Caption-Abstract -XMP-dc:Description||texte"
  "Crédits|20|-IPTC:Credit -XMP-photoshop:Credit||texte"
)
masque=0
for c in "${colonnes[@]}"; do
  IFS='|' read -r _ bit _ <<<"$c"
  masque=$((masque | 1 << bit))
done

# one line per image, its fields separated by the unit separator, which no value holds and
# which read does not merge
us=$'\x1f'
tab=$'\t'
declare -A kolvo
while IFS=$us read -r chemin image valeurs; do
  [ "$image" = "Image" ] && continue
  kolvo[$chemin$image]=$valeurs
done < <(LC_ALL=C.UTF-8 "$programme" -e -s "$us" -m "$masque" "${dossiers[@]}")

# The first value exiftool finds for a tag, in the order of the groups given: numbers as
# numbers, dates rearranged as Kolvo writes them.
premier() {
  local f=$1 forme=$2
  shift 2
  local options=()
  case $forme in
    nombre | balance) options=(-n) ;;
    date) options=(-d '%d/%m/%Y %H:%M:%S') ;;
  esac
  local valeur
  valeur=$(exiftool -q -q -s3 "${options[@]}" "$@" "$f" | head -n 1)
  # a movie without a date writes zeros
  [ "$valeur" = "0000:00:00 00:00:00" ] && valeur=
  printf '%s' "$valeur"
}

# Whether Kolvo's value says what exiftool's does: numbers alike to the precision Kolvo
# writes, the white balance by its first word (exiftool's 0 is automatic, any other code a
# manual or preset balance), texts as they stand.
accord() {
  local forme=$1 k=$2 x=$3
  case $forme in
    nombre) awk -v a="${k/,/.}" -v b="$x" 'BEGIN { exit !(a != "" && a - b < 0.051 && b - a < 0.051) }' ;;
    balance) [ "${k%% *}" = "$([ "$x" = 0 ] && echo Automatique || echo Manuelle)" ] ;;
    *) [ "$k" = "$x" ] ;;
  esac
}

declare -A trouves accords differents manquants seuls
entete=Fichier
for c in "${colonnes[@]}"; do
  IFS='|' read -r libelle _ <<<"$c"
  entete+="\t$libelle (Kolvo)\t$libelle (exiftool)"
  trouves[$libelle]=0 accords[$libelle]=0 differents[$libelle]=0 manquants[$libelle]=0 seuls[$libelle]=0
done
printf '%b\n' "$entete"
for dossier in "${dossiers[@]}"; do
  for f in "$dossier"/*; do
    nom=$(basename "$f")
    case "${nom,,}" in *.xmp | *.md) continue ;; esac
    film=false
    case "${nom,,}" in *.mov | *.mp4 | *.m4v | *.3gp) film=true ;; esac
    IFS=$us read -r -a valeurs <<<"${kolvo[$(realpath -s "$dossier")/$nom]:-}" || true
    ligne=$nom
    i=0
    for c in "${colonnes[@]}"; do
      IFS='|' read -r libelle _ etiquettes etiquettesFilm forme <<<"$c"
      # shellcheck disable=SC2086 # the tags are words
      if $film; then x=$(premier "$f" "$forme" $etiquettes $etiquettesFilm); else x=$(premier "$f" "$forme" $etiquettes); fi
      k=${valeurs[$i]:-}
      i=$((i + 1))
      ligne+="$tab$k$tab$x"
      if [ -n "$x" ]; then
        trouves[$libelle]=$((trouves[$libelle] + 1))
        if [ -z "$k" ]; then
          manquants[$libelle]=$((manquants[$libelle] + 1))
        elif accord "$forme" "$k" "$x"; then
          accords[$libelle]=$((accords[$libelle] + 1))
        else
          differents[$libelle]=$((differents[$libelle] + 1))
        fi
      elif [ -n "$k" ]; then
        seuls[$libelle]=$((seuls[$libelle] + 1))
      fi
    done
    printf '%s\n' "$ligne"
  done
done

{
  printf '\n%-20s %8s %8s %8s %8s %8s\n' Item exiftool accord écart absent "Kolvo seul"
  total=0 accord=0
  for c in "${colonnes[@]}"; do
    IFS='|' read -r libelle _ <<<"$c"
    printf '%-20s %8d %8d %8d %8d %8d\n' "$libelle" "${trouves[$libelle]}" "${accords[$libelle]}" \
      "${differents[$libelle]}" "${manquants[$libelle]}" "${seuls[$libelle]}"
    total=$((total + trouves[$libelle])) accord=$((accord + accords[$libelle]))
  done
  printf 'Kolvo gives %d of the %d values that exiftool finds.\n' "$accord" "$total"
} >&2
