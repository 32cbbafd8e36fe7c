#!/usr/bin/env bash
# Builds Kolvo and starts it: installs only what building and running need.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
exec build/release/app/kolvo
