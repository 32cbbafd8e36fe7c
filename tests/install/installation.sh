#!/usr/bin/env bash
# Installs the project into a temporary DESTDIR and checks the tree with the desktop's own
# tools, then builds the Debian package, lists and extracts it, and runs the extracted
# programs. Exit 77 (skipped) only when a tool is missing from the machine.
# Usage: installation.sh BUILD_FOLDER IMAGE_WRITER ID VERSION
set -euo pipefail
build=$1
ecrire=$2
id=$3
version=$4

for outil in desktop-file-validate appstreamcli man dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file cpack lintian; do
  if ! command -v "$outil" >/dev/null; then
    echo "skipped: $outil is missing (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echecs=0
echec() {
  echo "FAILED: $*" >&2
  echecs=$((echecs + 1))
}
egal() {  # what, expected, obtained
  if [ "$2" != "$3" ]; then
    echec "$1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") >&2 || true
  fi
}

# the files of each package: the window's, then the command's
tailles_icones=(16 24 32 48 64 128 256)
fichiers_kolvo=(
  usr/bin/kolvo
  "usr/share/applications/$id.desktop"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  "usr/share/metainfo/$id.metainfo.xml"
  usr/share/man/man1/kolvo.1.gz
  usr/share/man/fr/man1/kolvo.1.gz
  "usr/share/kio/servicemenus/$id.desktop"
  "usr/share/nemo/actions/$id.nemo_action"
  "usr/share/file-manager/actions/$id.desktop"
  usr/share/doc/kolvo/copyright
  usr/share/doc/kolvo/changelog.gz
)
for taille in "${tailles_icones[@]}"; do
  fichiers_kolvo+=("usr/share/icons/hicolor/${taille}x$taille/apps/$id.png")
done
fichiers_commande=(
  usr/bin/kolvo-report
  usr/share/man/man1/kolvo-report.1.gz
  usr/share/man/fr/man1/kolvo-report.1.gz
  usr/share/doc/kolvo-report/copyright
  usr/share/doc/kolvo-report/changelog.gz
)
fichiers=("${fichiers_kolvo[@]}" "${fichiers_commande[@]}")

echo "== cmake --install into a DESTDIR"
DESTDIR="$tmp/racine" cmake --install "$build" --prefix /usr >/dev/null
racine=$tmp/racine
for f in "${fichiers[@]}"; do
  [ -f "$racine/$f" ] || echec "$f is not installed"
done
# the icon rendered at each size, so that menus that do not scale SVG show it
for taille in "${tailles_icones[@]}"; do
  type=$(file -b "$racine/usr/share/icons/hicolor/${taille}x$taille/apps/$id.png" 2>/dev/null || true)
  [[ $type == "PNG image data, $taille x $taille,"* ]] || echec "the ${taille} px icon is $type"
done
for programme in kolvo kolvo-report; do
  [ -x "$racine/usr/bin/$programme" ] || echec "$programme is not executable"
done
entree=$racine/usr/share/applications/$id.desktop
desktop-file-validate "$entree" || echec "desktop-file-validate refuses the entry"
# English first, French as its translation
for ligne in "Exec=kolvo %f" "Icon=$id" "StartupWMClass=Kolvo" "GenericName=Photo Metadata Viewer" \
  "GenericName[fr]=Visionneuse de méta-données photo" \
  "Comment=Show the EXIF and IPTC metadata of the photos of a folder" \
  "Comment[fr]=Affiche les méta-données EXIF et IPTC des photos d'un dossier"; do
  grep -qxF "$ligne" "$entree" || echec "the entry lacks $ligne"
done
# installing Kolvo never makes it the program that opens folders
! grep -q "inode/directory" "$entree" || echec "the entry claims folders"

# "Ouvrir avec Kolvo" in the file managers' action folders. desktop-file-validate knows
# Dolphin's service menus (Type=Service) but holds their two keys as an application's only;
# any other complaint is a fault.
menu_dolphin=$racine/usr/share/kio/servicemenus/$id.desktop
plaintes=$(desktop-file-validate "$menu_dolphin" 2>&1 |
  grep -v 'key "\(MimeType\|Actions\)" is present in group "Desktop Entry", but the type is "Service"' || true)
egal "desktop-file-validate on Dolphin's service menu" "" "$plaintes"
action_nemo=$racine/usr/share/nemo/actions/$id.nemo_action
action_fm=$racine/usr/share/file-manager/actions/$id.desktop
for attendu in "$menu_dolphin:Type=Service" "$menu_dolphin:MimeType=inode/directory;" \
  "$menu_dolphin:Actions=ouvrirAvecKolvo;" "$menu_dolphin:[Desktop Action ouvrirAvecKolvo]" \
  "$menu_dolphin:Exec=kolvo %f" "$menu_dolphin:Name=Ouvrir avec Kolvo" \
  "$action_nemo:[Nemo Action]" "$action_nemo:Exec=kolvo %F" "$action_nemo:Selection=s" \
  "$action_nemo:Extensions=dir;" "$action_nemo:Quote=double" "$action_nemo:Name=Ouvrir avec Kolvo" \
  "$action_fm:Type=Action" "$action_fm:Profiles=dossier;" "$action_fm:[X-Action-Profile dossier]" \
  "$action_fm:MimeTypes=inode/directory;" "$action_fm:Exec=kolvo %f" "$action_fm:Name=Ouvrir avec Kolvo"; do
  grep -qxF "${attendu#*:}" "${attendu%%:*}" || echec "$(basename "${attendu%%:*}") lacks ${attendu#*:}"
done
for f in "$menu_dolphin" "$action_nemo" "$action_fm"; do
  iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 || echec "$(basename "$f") is not UTF-8"
done
metainfo=$racine/usr/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --strict "$metainfo" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log" >&2; echec "appstreamcli refuses the metadata"; }
for attendu in "<summary>Show the EXIF and IPTC metadata of photos</summary>" \
  '<summary xml:lang="fr">Affiche les méta-données EXIF et IPTC des photos</summary>' \
  "<release version=\"$version\" date=\"[0-9-]*\">" "<binary>kolvo</binary>"; do
  grep -q "^ *$attendu" "$metainfo" || echec "the metadata lack $attendu"
done
# the release as a NEWS entry: its version, its date, then its description
nouvelles=$(appstreamcli metainfo-to-news --format text "$metainfo" - 2>/dev/null || true)
[[ $(head -n 1 <<<"$nouvelles") == "Version $version" && $(sed -n 3p <<<"$nouvelles") == Released:\ 2* &&
  -n $(sed -n 5p <<<"$nouvelles") ]] || echec "the metadata's release: $nouvelles"

# English pages in man1, French ones in fr/man1, each found by man under its language and
# rendered without warnings
pages=(C.UTF-8:man1:NAME)
if locale -a 2>/dev/null | grep -qix 'fr_FR.utf8'; then
  pages+=(fr_FR.UTF-8:fr/man1:NOM)
else
  echo "no fr_FR.UTF-8 locale: the French pages are not looked up by language"
fi
for entree in "${pages[@]}"; do
  IFS=: read -r langue dossier section <<<"$entree"
  for page in kolvo kolvo-report; do
    avertissements=$(LC_ALL=$langue MANWIDTH=80 man --warnings -l "$racine/usr/share/man/$dossier/$page.1.gz" 2>&1 >/dev/null)
    egal "man $dossier/$page.1 renders without warnings ($langue)" "" "$avertissements"
    trouvee=$(env -u LC_ALL -u LC_MESSAGES LANG=$langue MANPATH="$racine/usr/share/man" man -w "$page" 2>/dev/null || true)
    egal "man $page under LANG=$langue" "$racine/usr/share/man/$dossier/$page.1.gz" "$trouvee"
    env -u LC_ALL -u LC_MESSAGES LANG=$langue MANPATH="$racine/usr/share/man" MANWIDTH=80 man "$page" 2>/dev/null |
      grep -q "^$section" || echec "man $page under LANG=$langue has no $section section"
  done
done

echo "== cmake --install under /usr/local, then scripts/desinstaller.sh"
# the folders that Debian's base-files makes under /usr/local stay; nothing else does
locale=$tmp/local
standard=(usr/local usr/local/bin usr/local/etc usr/local/games usr/local/include usr/local/lib usr/local/sbin
  usr/local/share usr/local/share/man usr/local/src)
for d in "${standard[@]}"; do mkdir -p "$locale/$d"; done
DESTDIR=$locale cmake --install "$build" --prefix /usr/local >/dev/null
[ -x "$locale/usr/local/bin/kolvo" ] || echec "cmake --install put no usr/local/bin/kolvo"
DESTDIR=$locale "$(dirname "$0")/../../scripts/desinstaller.sh" "$build" /usr/local >/dev/null
egal "what the uninstall leaves under /usr/local" "$(printf '%s\n' "${standard[@]}" | sort)" \
  "$(cd "$locale" && find usr/local | sort)"

for paquet in kolvo kolvo-report; do
  copyright=$racine/usr/share/doc/$paquet/copyright
  egal "$paquet: machine-readable copyright" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$(head -n 1 "$copyright")"
  grep -qx "License: GPL-3+" "$copyright" || echec "$paquet: the copyright file names no licence"
  egal "$paquet: changelog version" "$version" \
    "$(zcat "$racine/usr/share/doc/$paquet/changelog.gz" | dpkg-parsechangelog -l - -S Version)"
done

echo "== cpack -G DEB"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/paquet" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  echec "cpack failed"
  exit 1
fi
paquet=$(ls "$tmp/paquet/"kolvo_"$version"_*.deb) || { echec "no package kolvo_$version"; exit 1; }
paquet_commande=$(ls "$tmp/paquet/"kolvo-report_"$version"_*.deb) ||
  { echec "no package kolvo-report_$version"; exit 1; }
contenu() {  # package, expected files...
  local p=$1
  shift
  dpkg-deb --contents "$p" >"$tmp/contenu"
  for f in "$@"; do
    grep -q " \./$f\$" "$tmp/contenu" || echec "$(basename "$p") lacks $f"
  done
}
contenu "$paquet" "${fichiers_kolvo[@]}"
contenu "$paquet_commande" "${fichiers_commande[@]}"
for p in "$paquet" "$paquet_commande"; do
  nom=$(basename "$p")
  egal "$nom: version" "$version" "$(dpkg-deb -f "$p" Version)"
  egal "$nom: section" graphics "$(dpkg-deb -f "$p" Section)"
  maintenance=$(dpkg-deb -f "$p" Maintainer)
  [[ $maintenance =~ ^[^@]+\ \<[^@\ ]+@[^@\ ]+\>$ && $maintenance != *example.* ]] ||
    echec "$nom: maintainer '$maintenance'"
  [[ $(dpkg-deb -f "$p" Homepage) == https://* ]] || echec "$nom has no home page"
  # Debian's archive is in English: the description in English only
  description=$(dpkg-deb -f "$p" Description)
  [[ $(head -n 1 <<<"$description") =~ ^[[:alnum:][:space:],-]+$ ]] ||
    echec "$nom: synopsis '$(head -n 1 <<<"$description")'"
  LC_ALL=C grep -q '[^[:print:][:space:]]' <<<"$description" && echec "$nom: the description is not in English"
  # Every tag lintian shows, the informational and pedantic ones too, is a fault: only those
  # overridden are hidden, and each override says why in a comment above it.
  statut=0
  lintian -I --pedantic --fail-on error,warning,info,pedantic "$p" >"$tmp/lintian.log" 2>&1 || statut=$?
  if [ "$statut" -ne 0 ] || grep -q '^[EWIPX]:' "$tmp/lintian.log"; then
    cat "$tmp/lintian.log" >&2
    echec "lintian finds faults in $nom"
  fi
  dpkg-deb --fsys-tarfile "$p" | tar -xOf - --wildcards './usr/share/lintian/overrides/*' >"$tmp/overrides"
  sans_raison=$(awk '/^#/ { raison = 1; next } /^[[:space:]]*$/ { raison = 0; next } !raison { print } { raison = 0 }' \
    "$tmp/overrides")
  egal "$nom: lintian overrides without a reason" "" "$sans_raison"
done
egal "package name" kolvo "$(dpkg-deb -f "$paquet" Package)"
egal "package name" kolvo-report "$(dpkg-deb -f "$paquet_commande" Package)"
dependances=$(dpkg-deb -f "$paquet" Depends)
for d in libc6 libqt6core6 libqt6widgets6 libqt6svg6; do
  [[ $dependances == *"$d"* ]] || echec "kolvo does not depend on $d: $dependances"
done
# a machine without a desktop, or without Qt, can have the command
dependances=$(dpkg-deb -f "$paquet_commande" Depends)
[[ $dependances == *libc6* ]] || echec "kolvo-report does not depend on libc6: $dependances"
[[ $dependances != *qt* ]] || echec "kolvo-report needs Qt: $dependances"

echo "== the extracted programs"
dpkg-deb -x "$paquet" "$tmp/extrait"
dpkg-deb -x "$paquet_commande" "$tmp/extrait"
images=$tmp/images
mkdir "$images"
"$ecrire" "$images"
rapport=$("$tmp/extrait/usr/bin/kolvo-report" -m 1 "$images")
egal "kolvo-report, raw view" "Chemin|Image|Appareil|
$images/|a.jpg|Appareil A|
$images/|b.jpg|Appareil \"B\"|" "$rapport"
json=$("$tmp/extrait/usr/bin/kolvo-report" -f json -m 1 "$images")
egal "kolvo-report, JSON" "[
  {\"Chemin\": \"$images/a.jpg\", \"Appareil\": \"Appareil A\"},
  {\"Chemin\": \"$images/b.jpg\", \"Appareil\": \"Appareil \\\"B\\\"\"}
]" "$json"
# help, version and usage errors need no display
sans_ecran=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
code=0
"${sans_ecran[@]}" "$tmp/extrait/usr/bin/kolvo" --inconnue 2>/dev/null || code=$?
egal "kolvo --inconnue, exit status" 2 "$code"
version_kolvo=$("${sans_ecran[@]}" "$tmp/extrait/usr/bin/kolvo" --version)
egal "kolvo --version" "kolvo $version" "$version_kolvo"
"${sans_ecran[@]}" "$tmp/extrait/usr/bin/kolvo" --help | grep -q "DOSSIER" ||
  echec "kolvo --help does not name DOSSIER"

[ "$echecs" -eq 0 ] || exit 1
echo "installed tree and package: all checks passed"
