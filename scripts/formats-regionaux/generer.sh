#!/usr/bin/env bash
# Writes core/systeme/TableFormatsRegionaux.inc from the locale data of the installed Qt 6
# (qt6-base-dev): run it again when Qt's data moves, and check the difference.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
racine=$(cd "$ici/../.." && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
# shellcheck disable=SC2046
g++ -std=c++20 -fPIC "$ici/GenererFormats.cpp" -o "$travail/generer" $(pkg-config --cflags --libs Qt6Core)
"$travail/generer" > "$racine/core/systeme/TableFormatsRegionaux.inc"
