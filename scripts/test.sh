#!/usr/bin/env bash
# Checks that the C++ files are formatted, then builds and runs every test: the whole project
# with warnings as errors, the core tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the core tests and kolvo-report cross-built for Windows and run
# under Wine, the window's installer under Wine (when Qt for Windows is at hand), then each fuzz
# target for a short while (KOLVO_FUZZ_SECONDS, 30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests

journal=$(mktemp)
trap 'rm -f "$journal"' EXIT

echo "== format"
scripts/format.sh --check

echo "== build and tests"
cmake --preset tests
cmake --build --preset tests
ctest --preset tests | tee -a "$journal"

echo "== core tests under ASan and UBSan"
cmake --preset sanitize
cmake --build --preset sanitize
ASAN_OPTIONS=detect_leaks=1 ctest --preset sanitize | tee -a "$journal"

echo "== Windows"
# the core tests and kolvo-report cross-built for Windows, run under Wine
scripts/install-deps.sh --windows
scripts/windows/test.sh build/tests/cli/kolvo-report

echo "== Windows window"
# Kolvo.exe and its installer, installed and driven under Wine on a virtual screen
scripts/windows/fenetre.sh

echo "== fuzz targets"
scripts/fuzz.sh "${KOLVO_FUZZ_SECONDS:-30}"

# One closing line for both test runs: "out of M" less the failed and the skipped ones.
awk '/tests passed, [0-9]+ tests failed out of/ { echoues += $4; total += $NF }
     /\*\*\*Skipped/ { sautes++ }
     END { printf "tests: %d passed, %d failed, %d skipped\n", total - echoues - sautes, echoues, sautes }' "$journal"
