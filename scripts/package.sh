#!/usr/bin/env bash
# Builds the Debian package of korva and korva-cli: build/korva_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_TESTS=ON -DKORVA_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)" --target korva korva-cli korva_man
rm -f build/korva_*.deb
(cd build && cpack -G DEB >cpack.log 2>&1) || { cat build/cpack.log >&2; exit 1; }
ls build/korva_*.deb
