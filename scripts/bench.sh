#!/usr/bin/env bash
# Builds the benchmarks in Release in build-bench/ and runs them. The model: one day step with
# orders in flight ("fisse" and "variabili"), the confirmation with its ten hints, one advisor
# run, automatic play of the default 200-day run and of a 100,000-day run, and the peak RSS after
# a full automatic run. The windows, on Qt's offscreen platform: start-up from main to the
# scenario window shown (median of several starts), one "Giorno successivo" click until the
# board is repainted, automatic play of the default 200-day run repainting the board every day,
# and the game's peak RSS after it. Each timing is repeated; read the median. Not part of
# ./test.sh.
#   scripts/bench.sh [extra Google Benchmark options]
set -euo pipefail
cd "$(dirname "$0")/.."

# The CMake preset "bench"; `ctest --preset bench` runs every benchmark once, quickly.
cmake --preset bench -DVELISCA_WERROR="${VELISCA_WERROR:-OFF}" >/dev/null
cmake --build --preset bench -j"$(nproc)" --target velisca-bench velisca-peak-rss velisca-window-start-up \
  velisca-window-bench velisca-window-peak-rss

repeat=(--benchmark_repetitions=10 --benchmark_report_aggregates_only=true --benchmark_min_time=0.2)
build-bench/bench/velisca-bench "${repeat[@]}" "$@"
build-bench/bench/velisca-peak-rss

build-bench/bench/velisca-window-bench "${repeat[@]}" "$@"
starts=()
for _ in $(seq 15); do starts+=("$(build-bench/bench/velisca-window-start-up)"); done
printf '%s\n' "${starts[@]}" | sort -n | awk '{ t[NR] = $1 } END {
  printf "start-up from main to the scenario window shown, median of %d starts: %s ms (fastest %s, slowest %s)\n",
    NR, t[int((NR + 1) / 2)], t[1], t[NR] }'
build-bench/bench/velisca-window-peak-rss
