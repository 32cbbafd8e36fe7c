#!/usr/bin/env bash
# Builds and runs every test: the whole project with warnings as errors, the core tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a
# short while (KOLVO_FUZZ_SECONDS, 30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

journal=$(mktemp)
trap 'rm -f "$journal"' EXIT

echo "== build and tests"
cmake -S . -B build/tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLVO_WERROR=ON
cmake --build build/tests -j2
ctest --test-dir build/tests --output-on-failure -j2 --timeout 300 | tee -a "$journal"

echo "== core tests under ASan and UBSan"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKOLVO_GUI=OFF \
  -DKOLVO_SANITIZE=ON -DKOLVO_WERROR=ON
cmake --build build/sanitize -j2
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build/sanitize --output-on-failure -j2 --timeout 300 | tee -a "$journal"

echo "== fuzz targets"
scripts/fuzz.sh "${KOLVO_FUZZ_SECONDS:-30}"

# One closing line for both test runs: "out of M" less the failed and the skipped ones.
awk '/tests passed, [0-9]+ tests failed out of/ { echoues += $4; total += $NF }
     /\*\*\*Skipped/ { sautes++ }
     END { printf "tests: %d passed, %d failed, %d skipped\n", total - echoues - sautes, echoues, sautes }' "$journal"
