#!/usr/bin/env bash
# Configures and builds the project into build/ (installing missing Debian packages first).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_TESTS=ON -DKORVA_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
