#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) into
# build-fuzz/ and runs each for a bounded time: the company-file dispatcher for the given number of
# seconds (60 by default), the letters' RTF reader for KORVA_RTF_FUZZ_SECONDS (30 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
rtf_seconds="${KORVA_RTF_FUZZ_SECONDS:-30}"
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKORVA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target dispatcher_fuzz fuzz_seeds rtf_fuzz
corpus=build-fuzz/corpus
rm -rf "$corpus" && mkdir -p "$corpus"
build-fuzz/bin/fuzz_seeds "$corpus"
build-fuzz/bin/dispatcher_fuzz -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -max_len=1200000 -print_final_stats=1 "$corpus"

# The RTF reader starts from other producers' files and the default templates.
rtf_corpus=build-fuzz/rtf-corpus
rm -rf "$rtf_corpus" && mkdir -p "$rtf_corpus"
cp tests/data/rtf/*.rtf "$rtf_corpus"/
for t in resources/*.ct?; do tail -n +5 "$t" >"$rtf_corpus/$(basename "$t").rtf"; done
build-fuzz/bin/rtf_fuzz -max_total_time="$rtf_seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 "$rtf_corpus"
