#!/usr/bin/env bash
# Measures kolvo-report -r against the input/output floor on a camera-like tree of 10,320
# files, warm cache, paired runs; then the window's recursive listing of that tree against
# the core's enumeration alone, the report in the window against kolvo-report -f rtf, with
# the longest time its event loop is held during a build and the cost of a copy of 100,000
# images, and the repaint of the report views holding a value of 5 MB; last, on its JPEG
# files linked 95 times over (949,597 images, hard links: no extra disk), the time to the first
# painted listing progress and the switch from that list to a folder of 49 images.
# The trees are written once (about 2.3 GB) and kept.
#   KOLVO_BENCH_ARBRE  where the tree goes (build/bench/arbre by default)
#   KOLVO_BENCH_BUILD  a benchmark build to measure as it stands, not rebuilt (another version's)
#   KOLVO_BENCH_TOURS  paired rounds (7 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

build="${KOLVO_BENCH_BUILD:-build/bench}"
# absolute: the window is started on it through its settings, read from another folder
arbre="$(realpath -m "${KOLVO_BENCH_ARBRE:-$build/arbre}")"
if [ -z "${KOLVO_BENCH_BUILD:-}" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLVO_BENCH=ON -DKOLVO_TESTS=OFF
  cmake --build "$build" -j2 --target kolvo-report kolvo_generer_arbre kolvo_mesurer_rapport kolvo_mesurer_liste \
    kolvo_mesurer_fenetre kolvo_mesurer_valeur_longue kolvo_mesurer_bascule
fi

if [ ! -f "$arbre/.complet" ]; then
  echo "== writing the tree in $arbre"
  rm -rf "$arbre"
  "$build/bench/kolvo_generer_arbre" "$arbre"
  touch "$arbre/.complet"
fi

echo "== measuring"
"$build/bench/kolvo_mesurer_rapport" "$arbre" "$build/cli/kolvo-report" "${KOLVO_BENCH_TOURS:-7}"

echo "== the window's recursive listing against the core's enumeration"
"$build/bench/kolvo_mesurer_liste" "$arbre" "${KOLVO_BENCH_TOURS:-7}"

echo "== the report in the window"
"$build/bench/kolvo_mesurer_fenetre" "$arbre" "$build/cli/kolvo-report" 3

echo "== the report views holding a value of 5 MB"
"$build/bench/kolvo_mesurer_valeur_longue" 5 "${KOLVO_BENCH_TOURS:-7}"

grand="$arbre-grand"
if [ ! -f "$grand/.complet" ]; then
  echo "== linking 94 copies of the tree's JPEG files in $grand"
  rm -rf "$grand"
  mkdir -p "$grand/petit" "$grand/reste"
  for i in $(seq -w 0 93); do cp -al "$arbre/DCIM" "$grand/copie$i"; done
  # 49 images in a folder of their own and 9,548 more beside: 949,597 in all
  n=0
  while IFS= read -r fichier; do
    n=$((n + 1))
    if [ "$n" -le 49 ]; then place=petit; else place=reste; fi
    ln "$fichier" "$grand/$place/$(printf %05d "$n")-${fichier##*/}"
  done < <(find "$arbre/DCIM" -type f | sort | head -n 9597)
  touch "$grand/.complet"
fi
echo "== the listing's progress and the switch from a large list to a small one"
"$build/bench/kolvo_mesurer_bascule" "$grand" "$grand/petit" 3
