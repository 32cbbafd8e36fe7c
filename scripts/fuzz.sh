#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds
# (60 by default), starting from seeds made by the test fixture builders.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
secondes=${1:-60}
shift || true

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKOLVO_FUZZ=ON -DKOLVO_GUI=OFF -DKOLVO_TESTS=OFF >/dev/null
cmake --build build/fuzz -j2

cibles=("$@")
[ ${#cibles[@]} -eq 0 ] && cibles=(fuzz_exif_jpeg fuzz_exif_tiff fuzz_crw fuzz_iptc fuzz_balisage fuzz_formats fuzz_xmp)

graines=build/fuzz/graines
rm -rf "$graines"
build/fuzz/tests/fuzz/kolvo_fuzz_graines "$graines"

for cible in "${cibles[@]}"; do
  corpus=build/fuzz/corpus/$cible
  journal=build/fuzz/$cible.log
  mkdir -p "$corpus"
  echo "-- $cible, ${secondes}s"
  if ! build/fuzz/tests/fuzz/"$cible" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=256 -max_len=16384 -print_final_stats=1 -artifact_prefix=build/fuzz/"$cible"- \
      "$corpus" "$graines/$cible" >"$journal" 2>&1; then
    tail -n 40 "$journal"
    echo "$cible failed: the input that broke it is build/fuzz/$cible-*"
    exit 1
  fi
  grep -E '^Done' "$journal"
done
echo "fuzz targets: all clean"
