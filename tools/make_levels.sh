#!/usr/bin/env bash
# Regenerates the nine shipped level collections in assets/ (rerun whenever the
# solving ladder changes). Usage: tools/make_levels.sh [SEED [THREADS]]
# It uses every core unless THREADS says otherwise; run it under nice on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
# The puzzle lists that seed the hardest levels: the project's own, unless
# KVR_DATA_DIR names another folder of lists of the same format.
DATA="${KVR_DATA_DIR:-tests/data}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j3 --target make-levels
build/tools/make-levels assets "${1:-2026}" "$DATA" ${2:+"$2"}
