#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) into
# build-fuzz/ and runs the company-file dispatcher fuzzer for the given number of seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKORVA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target dispatcher_fuzz fuzz_seeds
corpus=build-fuzz/corpus
rm -rf "$corpus" && mkdir -p "$corpus"
build-fuzz/bin/fuzz_seeds "$corpus"
build-fuzz/bin/dispatcher_fuzz -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -max_len=1200000 -print_final_stats=1 "$corpus"
