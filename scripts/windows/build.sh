#!/usr/bin/env bash
# Cross-builds Kolvo's core, its tests (GoogleTest built from Debian's sources) and
# kolvo-report for x86_64 Windows into build/windows, with the mingw-w64 toolchain of cmake/
# and the libraries of scripts/windows/deps.sh (built first when missing). The last line
# printed is the path of kolvo-report.exe; the core tests are tests/core/kolvo_core_tests.exe
# in the same build folder.
# Usage: scripts/windows/build.sh   (packages: scripts/install-deps.sh --windows)
set -euo pipefail
racine=$(cd "$(dirname "$0")/../.." && pwd)
"$racine/scripts/windows/deps.sh"

sortie=$racine/build/windows/build
export CCACHE_BASEDIR=$racine CCACHE_NOHASHDIR=1
lanceur=()
command -v ccache >/dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$racine" -B "$sortie" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLVO_WERROR=ON -DKOLVO_GUI=OFF -DKOLVO_TESTS=ON "${lanceur[@]}" >/dev/null
cmake --build "$sortie" -j2 --target kolvo-report kolvo_core_tests
echo "$sortie/cli/kolvo-report.exe"
