#!/usr/bin/env bash
# Checks the include layers, builds the project and runs every test, builds and checks the Debian
# package, then runs the fuzzers (company-file dispatcher, letters' RTF reader) for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/check-layers.sh
bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
bash scripts/check-package.sh
bash scripts/fuzz.sh "${KORVA_FUZZ_SECONDS:-60}"
