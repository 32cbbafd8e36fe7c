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
[ ${#cibles[@]} -eq 0 ] && cibles=(fuzz_exif_jpeg fuzz_exif_tiff fuzz_crw fuzz_iptc)

graines=build/fuzz/graines
rm -rf "$graines"
build/fuzz/tests/fuzz/kolvo_fuzz_graines "$graines"

for cible in "${cibles[@]}"; do
  corpus=build/fuzz/corpus/$cible
  mkdir -p "$corpus"
  echo "-- $cible, ${secondes}s"
  build/fuzz/tests/fuzz/"$cible" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=256 -max_len=16384 -print_final_stats=1 "$corpus" "$graines/$cible" 2>&1 |
    grep -E '^(Done|stat::number_of_executed_units|==[0-9]+==|SUMMARY|INFO: -max_total_time)' || true
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$cible failed"; exit 1; }
done
echo "fuzz targets: all clean"
