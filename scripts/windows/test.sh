#!/usr/bin/env bash
# The Windows part of the test command: builds the libraries for Windows (deps.sh, once),
# cross-builds the core tests and kolvo-report.exe (build.sh), runs the core tests under
# Wine, then compares the Windows command's output with the Linux command's (essai.sh). Each
# step says how long it took. The Wine prefix is made in a temporary folder; console programs
# need no display.
# Usage: scripts/windows/test.sh [LINUX_KOLVO_REPORT]   (default: build/tests/cli/kolvo-report)
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
linux=${1:-$racine/build/tests/cli/kolvo-report}

debut=$(date +%s)
"$racine/scripts/windows/deps.sh"
echo "windows: deps: $(($(date +%s) - debut)) s"

debut=$(date +%s)
exe=$("$racine/scripts/windows/build.sh" | tail -1)
echo "windows: build: $(($(date +%s) - debut)) s"

travail=$(mktemp -d)
export WINEPREFIX=$travail/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$travail"' EXIT

# The core tests in one run of their program (one start of Wine, not one a test), from their
# build folder as ctest would; those that cannot apply on Windows say why they skip. Wine's
# console ends the lines with CR LF.
debut=$(date +%s)
tests=$(dirname "$exe")/../tests/core
statut=0
(cd "$tests" && wine kolvo_core_tests.exe --gtest_brief=1) 2>&1 | tr -d '\r' >"$travail/tests.txt" || statut=$?
grep -E '^\[  (PASSED|SKIPPED|FAILED) ' "$travail/tests.txt" || true
if [ "$statut" -ne 0 ]; then
  cat "$travail/tests.txt"
  echo "windows: the core tests failed under Wine" >&2
  exit 1
fi
# each reason for skipping once, with the number of tests it holds back
grep -A1 ': Skipped$' "$travail/tests.txt" | grep -v -e ': Skipped$' -e '^--$' | sort | uniq -c || true
echo "windows: core tests: $(($(date +%s) - debut)) s"

debut=$(date +%s)
"$racine/scripts/windows/essai.sh" "$linux" "$exe"
echo "windows: essai: $(($(date +%s) - debut)) s"
