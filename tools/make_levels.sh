#!/usr/bin/env bash
# Regenerates the nine shipped level collections in assets/ (rerun whenever the
# solving ladder gains techniques). Usage: tools/make_levels.sh [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
DATA="${KVR_DATA_DIR:-$(cd .. && pwd)/shared/data}"
[ -f "$DATA/hard-300.txt" ] || DATA=/work/shared/data
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target make-levels
build/tools/make-levels assets "${1:-2026}" "$DATA"
