#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts KVR Sudoku.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKVR_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target kvrsudoku
exec build/kvrsudoku "$@"
