#!/usr/bin/env bash
# Formats the project's C++ files with clang-format and the root's .clang-format; with
# --check, changes nothing, lists the files that are not formatted and fails if there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t fichiers < <(git ls-files '*.cpp' '*.h' '*.cc' '*.hpp')
if [ "${1:-}" = --check ]; then
  a_formater=0
  for f in "${fichiers[@]}"; do
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then
      echo "not formatted: $f"
      a_formater=1
    fi
  done
  [ "$a_formater" = 0 ] || echo "scripts/format.sh formats them"
  exit "$a_formater"
fi
clang-format --style=file -i "${fichiers[@]}"
