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

for outil in desktop-file-validate appstreamcli man dpkg-deb dpkg-shlibdeps file cpack; do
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

fichiers=(
  usr/bin/Kolvo
  usr/bin/kolvo-report
  "usr/share/applications/$id.desktop"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  "usr/share/metainfo/$id.metainfo.xml"
  usr/share/man/man1/Kolvo.1
  usr/share/man/man1/kolvo-report.1
)

echo "== cmake --install into a DESTDIR"
DESTDIR="$tmp/racine" cmake --install "$build" --prefix /usr >/dev/null
racine=$tmp/racine
for f in "${fichiers[@]}"; do
  [ -f "$racine/$f" ] || echec "$f is not installed"
done
for programme in Kolvo kolvo-report; do
  [ -x "$racine/usr/bin/$programme" ] || echec "$programme is not executable"
done
entree=$racine/usr/share/applications/$id.desktop
desktop-file-validate "$entree" || echec "desktop-file-validate refuses the entry"
for ligne in "Exec=Kolvo %f" "MimeType=inode/directory;" "Icon=$id"; do
  grep -qxF "$ligne" "$entree" || echec "the entry lacks $ligne"
done
appstreamcli validate --no-net --strict "$racine/usr/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log" >&2; echec "appstreamcli refuses the metadata"; }

# French pages, rendered in French when the machine has that locale
langue=C.UTF-8
locale -a 2>/dev/null | grep -qix 'fr_FR.utf8' && langue=fr_FR.UTF-8
for page in Kolvo kolvo-report; do
  avertissements=$(LC_ALL=$langue MANWIDTH=80 man --warnings -l "$racine/usr/share/man/man1/$page.1" 2>&1 >/dev/null)
  egal "man $page.1 renders without warnings ($langue)" "" "$avertissements"
  LC_ALL=$langue MANWIDTH=80 man -l "$racine/usr/share/man/man1/$page.1" 2>/dev/null | grep -q "^NOM" ||
    echec "man $page.1 has no NOM section"
done

echo "== cpack -G DEB"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/paquet" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  echec "cpack failed"
  exit 1
fi
paquet=$(ls "$tmp/paquet/"kolvo_"$version"_*.deb) || { echec "no package kolvo_$version"; exit 1; }
dpkg-deb --contents "$paquet" >"$tmp/contenu"
for f in "${fichiers[@]}"; do
  grep -q " \./$f\$" "$tmp/contenu" || echec "the package lacks $f"
done
egal "package name" kolvo "$(dpkg-deb -f "$paquet" Package)"
egal "package version" "$version" "$(dpkg-deb -f "$paquet" Version)"
egal "package section" graphics "$(dpkg-deb -f "$paquet" Section)"
[ -n "$(dpkg-deb -f "$paquet" Maintainer)" ] || echec "the package has no maintainer"
dependances=$(dpkg-deb -f "$paquet" Depends)
for d in libc6 libqt6core6 libqt6widgets6 libqt6svg6; do
  [[ $dependances == *"$d"* ]] || echec "the package does not depend on $d: $dependances"
done

echo "== the extracted programs"
dpkg-deb -x "$paquet" "$tmp/extrait"
images=$tmp/images
mkdir "$images"
"$ecrire" "$images"
rapport=$("$tmp/extrait/usr/bin/kolvo-report" -m 1 "$images")
egal "kolvo-report, raw view" "Chemin|Image|Appareil|
$images/|a.jpg|Appareil A|
$images/|b.jpg|Appareil \"B\"|" "$rapport"
json=$("$tmp/extrait/usr/bin/kolvo-report" -f json -m 1 "$images")
egal "kolvo-report, JSON" "[
  {\"Chemin\": \"$images/\", \"Image\": \"a.jpg\", \"Appareil\": \"Appareil A\"},
  {\"Chemin\": \"$images/\", \"Image\": \"b.jpg\", \"Appareil\": \"Appareil \\\"B\\\"\"}
]" "$json"
# help, version and usage errors need no display
sans_ecran=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
code=0
"${sans_ecran[@]}" "$tmp/extrait/usr/bin/Kolvo" --inconnue 2>/dev/null || code=$?
egal "Kolvo --inconnue, exit status" 2 "$code"
version_kolvo=$("${sans_ecran[@]}" "$tmp/extrait/usr/bin/Kolvo" --version)
egal "Kolvo --version" "Kolvo 1.00" "$version_kolvo"
"${sans_ecran[@]}" "$tmp/extrait/usr/bin/Kolvo" --help | grep -q "DOSSIER" ||
  echec "Kolvo --help does not name DOSSIER"

[ "$echecs" -eq 0 ] || exit 1
echo "installed tree and package: all checks passed"
