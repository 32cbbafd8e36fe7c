#!/usr/bin/env bash
# Builds Kolvo and starts it: installs only what building and running need.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKOLVO_TESTS=OFF
cmake --build build/release -j2
exec build/release/app/kolvo
