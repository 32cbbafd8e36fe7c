#!/usr/bin/env bash
# Measures kolvo-report -r against the input/output floor on a camera-like tree of 10,320
# files, warm cache, paired runs; then the window's recursive listing of that tree against
# the core's enumeration alone, the report in the window against kolvo-report -f rtf, with
# the longest time its event loop is held during a build and the cost of a copy of 100,000
# images, and the repaint of the report views holding a value of 5 MB.
# The tree is written once (about 2.3 GB) and kept.
#   KOLVO_BENCH_ARBRE  where the tree goes (build/bench/arbre by default)
#   KOLVO_BENCH_TOURS  paired rounds (7 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

build=build/bench
# absolute: the window is started on it through its settings, read from another folder
arbre="$(realpath -m "${KOLVO_BENCH_ARBRE:-$build/arbre}")"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLVO_BENCH=ON -DKOLVO_TESTS=OFF
cmake --build "$build" -j2 --target kolvo-report kolvo_generer_arbre kolvo_mesurer_rapport kolvo_mesurer_liste \
  kolvo_mesurer_fenetre kolvo_mesurer_valeur_longue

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
