#!/usr/bin/env bash
# Builds the benchmarks in Release in build-bench/ and runs them: one day step with orders in
# flight ("fisse" and "variabili"), the confirmation with its ten hints, one advisor run,
# automatic play of the default 200-day run and of a 100,000-day run, and the peak RSS after a
# full automatic run. Each timing is repeated; read the median. Not part of ./test.sh.
#   scripts/bench.sh [extra Google Benchmark options]
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVELISCA_WINDOWS=OFF -DVELISCA_TESTS=OFF \
  -DVELISCA_BENCHMARKS=ON >/dev/null
cmake --build build-bench -j"$(nproc)" --target velisca-bench velisca-peak-rss

build-bench/bench/velisca-bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 "$@"
build-bench/bench/velisca-peak-rss
