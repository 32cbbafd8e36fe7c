#!/usr/bin/env bash
# The window on Windows, under Wine on a virtual screen (Xvfb): builds Kolvo.exe and its
# installer (build-fenetre.sh) and kolvo-report.exe (build.sh), installs Kolvo silently (/S) in
# a Wine prefix made in a temporary folder, starts the installed Kolvo.exe on the real samples,
# checks its window's title, builds the report from the keyboard (Alt+F), shows the raw view
# and saves it with the "Sauvegarder..." button, found on the screen by its picture, through
# the save dialog; the saved file must hold the very bytes that kolvo-report.exe writes for the
# same folder. Then the window closes, its Kolvo.ini must stand beside the program, and the
# uninstaller runs silently. Under French regional settings. A screenshot of the window with
# its report is left in build/windows-qt/kolvo-windows.png.
# Without the Qt archive for Windows (scripts/windows/qt.sh) or the samples, says so in one
# line and succeeds.
# Usage: scripts/windows/fenetre.sh   (packages: scripts/install-deps.sh --windows)
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
debut=$(date +%s)
echantillons=$racine/../shared/corpus/real
if [ ! -d "$echantillons" ]; then
  echo "fenetre.sh: $echantillons is absent: the window was not tried on Windows"
  exit 0
fi
echantillons=$(cd "$echantillons" && pwd -P)
for outil in wine makensis Xvfb xdotool import compare rsvg-convert; do
  command -v "$outil" >/dev/null || { echo "fenetre.sh: $outil is missing: scripts/install-deps.sh --windows" >&2; exit 1; }
done

construction=0
sorties=$("$racine/scripts/windows/build-fenetre.sh") || construction=$?
if [ "$construction" -eq 3 ]; then
  echo "fenetre.sh: no Qt for Windows (scripts/windows/qt.sh makes it): the window's Windows part was not built"
  exit 0
fi
if [ "$construction" -ne 0 ]; then
  echo "$sorties"
  exit "$construction"
fi
installeur=$(tail -2 <<<"$sorties" | head -1)
commande=$("$racine/scripts/windows/build.sh" | tail -1)
echo "fenetre.sh: built in $(($(date +%s) - debut)) s; the installer: $installeur ($(du -k "$installeur" | cut -f1) KiB)"

travail=$(mktemp -d)
ecran=
fin() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  [ -n "$ecran" ] && kill "$ecran" 2>/dev/null || true
  rm -rf "$travail"
}
trap fin EXIT
echec() {
  echo "fenetre.sh: $*" >&2
  echo "fenetre.sh: Wine printed:" >&2
  cat "$travail/wine.txt" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$racine/build/windows-qt/echec.png" 2>/dev/null &&
    echo "fenetre.sh: the screen: $racine/build/windows-qt/echec.png" >&2
  exit 1
}

# a virtual screen of its own: the server picks a free display number
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$travail/ecran.txt" 2>/dev/null &
ecran=$!
for _ in $(seq 100); do [ -s "$travail/ecran.txt" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$travail/ecran.txt")
export WINEPREFIX=$travail/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=fr_FR.UTF-8
: >"$travail/wine.txt"

wine "$installeur" /S </dev/null 2>>"$travail/wine.txt" || echec "the installer failed"
wineserver -w
dossier=$WINEPREFIX/drive_c/Program\ Files/Kolvo
[ -f "$dossier/Kolvo.exe" ] || echec "the installer left no Kolvo.exe in C:\\Program Files\\Kolvo"
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kolvo.lnk" ] ||
  echec "the installer made no Start menu entry"

# The window on the samples, given as Windows writes a folder
dossierWindows="Z:${echantillons//\//\\}"
(cd "$travail" && wine "C:\\Program Files\\Kolvo\\Kolvo.exe" "$dossierWindows" </dev/null 2>>"$travail/wine.txt") &
# The first visible window whose title starts so, within a number of seconds; xdotool is
# asked again while Wine's windows come and go (one gone during a search fails it).
Trouver() {
  local titre=$1 secondes=$2 fenetres
  for _ in $(seq "$secondes"); do
    if fenetres=$(xdotool search --onlyvisible --name "$titre" 2>/dev/null) && [ -n "$fenetres" ]; then
      echo "${fenetres%%$'\n'*}"
      return 0
    fi
    sleep 1
  done
  return 1
}
fenetre=$(Trouver '^Kolvo v' 120) || echec "no window appeared"
titre=$(xdotool getwindowname "$fenetre")
[ "$titre" = "Kolvo v 1.00" ] || echec "the window's title is \"$titre\", not \"Kolvo v 1.00\""
echo "fenetre.sh: the window \"$titre\" is open"
sleep 2

# The report: Alt+F, "Afficher les méta-données"; once built, "Sauvegarder..." is enabled
xdotool key --window "$fenetre" alt+f 2>/dev/null
sleep 3

# The raw view: Alt+R gives the view the focus, Ctrl+Tab turns the page
xdotool key --window "$fenetre" alt+r 2>/dev/null
sleep 0.5
xdotool key --window "$fenetre" ctrl+Tab 2>/dev/null
sleep 1

# "Sauvegarder...": the button has no key of its own; it is found on the screen by its picture
# (drawn at 16 pixels on the button's face), in the lower right part of the window, where the
# report's buttons are.
import -window "$fenetre" "$travail/ecran.png"
read -r largeur hauteur < <(identify -format '%w %h\n' "$travail/ecran.png")
x0=$((largeur / 3)) y0=$((hauteur / 2))
convert "$travail/ecran.png" -crop "$((largeur - x0))x$((hauteur - y0))+$x0+$y0" +repage "$travail/zone.png"
rsvg-convert --width=16 --height=16 --background-color='#f0f0f0' \
  "$racine/gui/mainwindow/images/bt_sauvegarder.svg" >"$travail/bouton.png"
# (compare tells the best place on its error stream, and fails as the pictures differ)
position=$({ compare -metric RMSE -subimage-search "$travail/zone.png" "$travail/bouton.png" null: 2>&1 || true; } |
  sed -n 's/.* @ \([0-9]*\),\([0-9]*\)$/\1 \2/p')
[ -n "$position" ] || echec "the button \"Sauvegarder...\" was not found on the screen"
read -r bx by <<<"$position"
# (clicked until the dialog opens: the button waits for the report)
dialogue=
for _ in $(seq 30); do
  xdotool mousemove --window "$fenetre" $((x0 + bx + 8)) $((y0 + by + 8)) click 1 2>/dev/null
  dialogue=$(Trouver '^Sauvegarde du r' 3) && break
done
[ -n "$dialogue" ] || echec "no save dialog appeared"

# The save dialog, Windows' own: its name field takes the keys sent to the dialog (Wine reads
# no modifier with them, so the name has no capital, colon or backslash: the file goes to the
# folder the dialog opens on, the program's working folder, the temporary one)
sleep 1
xdotool key --window "$dialogue" End 2>/dev/null
for _ in $(seq 40); do xdotool key --window "$dialogue" BackSpace 2>/dev/null; done
xdotool type --window "$dialogue" --delay 20 vue-brute.txt 2>/dev/null
xdotool key --window "$dialogue" Return 2>/dev/null
vue=$travail/vue-brute.txt
for _ in $(seq 50); do [ -s "$vue" ] && break; sleep 0.2; done
[ -s "$vue" ] || echec "the raw view was not saved"

# The command's output for the same folder
wine "$commande" -f raw "$dossierWindows" </dev/null >"$travail/commande.txt" 2>>"$travail/wine.txt" ||
  echec "kolvo-report.exe failed"
if ! cmp "$vue" "$travail/commande.txt"; then
  diff "$travail/commande.txt" "$vue" | head -20
  echec "the saved raw view differs from kolvo-report.exe's output"
fi
echo "fenetre.sh: the saved raw view is kolvo-report.exe's output, byte for byte ($(wc -l <"$vue") lines)"

# the formatted view again, for the screenshot
xdotool key --window "$fenetre" alt+r 2>/dev/null
sleep 0.5
xdotool key --window "$fenetre" ctrl+Tab 2>/dev/null
sleep 1
import -window "$fenetre" "$racine/build/windows-qt/kolvo-windows.png"

# "Quitter" (Alt+Q): the settings go beside the program
xdotool key --window "$fenetre" alt+q 2>/dev/null
wineserver -w
[ -f "$dossier/Kolvo.ini" ] || echec "no Kolvo.ini beside the program once the window closed"
wine "C:\\Program Files\\Kolvo\\Desinstaller.exe" /S </dev/null 2>>"$travail/wine.txt"
wineserver -w
[ ! -e "$dossier/Kolvo.exe" ] || echec "the uninstaller left Kolvo.exe"
[ -f "$dossier/Kolvo.ini" ] || echec "the uninstaller removed the user's Kolvo.ini"

if [ -s "$travail/wine.txt" ]; then
  echo "fenetre.sh: Wine printed:"
  cat "$travail/wine.txt"
fi
echo "fenetre.sh: the window on Windows: passed in $(($(date +%s) - debut)) s; a screenshot: $racine/build/windows-qt/kolvo-windows.png"
