#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release in build-bench/ and runs them. The model: one day step with
# orders in flight ("fisse" and "variabili"), the confirmation with its ten hints, one advisor
# run, automatic play of the default 200-day run and of a 100,000-day run, the day step on
# consecutive days alone, with the day book and with the book and the advisor's twin, the twin's
# own day, the bytes a day of the book, the instructions a day of each (callgrind), velisca-cli
# on a 100,000-day run with and without --csv, the class table of 40 recorded games of 365 days
# (Google Benchmark, side by side, on one thread and with the best plans, and velisca-cli --class
# with and without them, and on 40 games of demand each its own), the peak RSS after
# a full automatic run, and the best plan of the default run and of the lessons (time, profit,
# bound, gap). The
# windows, on Qt's offscreen platform: start-up from main to the scenario window shown (median
# of several starts), one "Giorno successivo" click until the board is repainted, automatic play
# of the default 200-day run repainting the board every day, the same and a 2,000-day run with
# "Andamento" open beside the board, the game's peak RSS after it, "Classe" filling in from a
# folder of 40 recorded games (first row, every row, every best plan, the longest the window
# waited), and a
# 100,000-day book opened in
# "Andamento" and "Registro", sorted, and written as a report;
# the paint events Qt sends a day of that play, by kind of control; the timings again on an X
# server (Xvfb) when xvfb-run is there. Each timing is repeated; read
# the median. Then the instructions of the day step, of a day of automatic play in the window
# and of one click, counted by callgrind, which does not depend on how loaded the machine is.
# Not part of ./test.sh.
#   scripts/bench.sh [extra Google Benchmark options]
set -euo pipefail
cd "$(dirname "$0")/.."

# The CMake preset "bench"; `ctest --preset bench` runs every benchmark once, quickly.
cmake --preset bench -DVELISCA_WERROR="${VELISCA_WERROR:-OFF}" >/dev/null
jobs=$(nproc)
(( jobs > 8 )) && jobs=8
cmake --build --preset bench -j"$jobs" --target velisca-bench velisca-peak-rss velisca-window-start-up \
  velisca-window-bench velisca-window-peak-rss velisca-window-replay velisca-debrief-bench velisca-day-cost velisca-cli velisca-class-files velisca-class-window-bench \
  velisca-model-instructions velisca-window-instructions velisca-window-paint-events velisca-best-plan-bench

repeat=(--benchmark_repetitions=10 --benchmark_report_aggregates_only=true --benchmark_min_time=0.2)
build-bench/bench/velisca-bench "${repeat[@]}" "$@"
build-bench/bench/velisca-peak-rss
# The best plans: time, profit, bound and gap of the default run and of each lesson.
build-bench/bench/velisca-best-plan-bench examples

# Instructions a day of automatic play (advisor and day step): the day step alone, with the day
# book, with the book and the advisor's twin. Two run lengths, so that start-up cancels out.
if command -v valgrind >/dev/null; then
  instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null build-bench/bench/velisca-day-cost "$1" "$2" 2>&1 |
      awk '/Collected/ { print $4 }'
  }
  declare -A perDay
  for mode in alone book twin; do
    short=$(instructions "$mode" 1000)
    long=$(instructions "$mode" 2000)
    perDay[$mode]=$(( (long - short) / 1000 ))
    echo "instructions a day of automatic play, $mode: ${perDay[$mode]}"
  done
  echo "the day book adds $(( perDay[book] - perDay[alone] )) instructions a day:" \
    "$(awk -v b="${perDay[book]}" -v a="${perDay[alone]}" 'BEGIN { printf "%.1f", 100 * (b - a) / a }')% of the day" \
    "step alone (goal: at most 10%)"
fi

# velisca-cli playing a 100,000-day run automatically, without and with --csv (median of 5 each).
cli_script=$(mktemp)
cli_table=$(mktemp)
trap 'rm -f "$cli_script" "$cli_table"' EXIT
printf 'scenario.durata=100000\nconfirm\nauto\n' >"$cli_script"
cli_ms() {
  local times=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    build-bench/src/cli/velisca-cli "$@" <"$cli_script" >/dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}
plain=$(cli_ms)
with_csv=$(cli_ms --csv "$cli_table")
echo "velisca-cli, 100,000-day automatic run: ${plain} ms; with --csv: ${with_csv} ms" \
  "($(awk -v a="$with_csv" -v b="$plain" 'BEGIN { printf "%.2f", a / b }')x, $(( $(stat -c %s "$cli_table") / 1000000 )) MB)"

# velisca-cli --class on a class of 40 recorded games of 365 days (median of 5): without best
# plans (goal: at most 1 s), with them (goal: at most 5 s), and with them on a class whose 40
# games all met demand of their own (40 plans; reported).
class_dir=$(mktemp -d)
own_dir=$(mktemp -d)
trap 'rm -f "$cli_script" "$cli_table"; rm -rf "$class_dir" "$own_dir"' EXIT
build-bench/bench/velisca-class-files "$class_dir" 40 365 >/dev/null
build-bench/bench/velisca-class-files "$own_dir" 40 365 own-demand >/dev/null
class_ms() {
  local dir=$1 times=()
  shift
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    build-bench/src/cli/velisca-cli --class "$@" "$dir"/*.txt >/dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}
echo "velisca-cli --class --no-best-plan, 40 recorded games of 365 days: $(class_ms "$class_dir" --no-best-plan) ms" \
  "(median of 5; goal: at most 1000 ms)"
echo "velisca-cli --class with best plans, 40 recorded games of 365 days: $(class_ms "$class_dir") ms" \
  "(median of 5; goal: at most 5000 ms; load $(cut -d' ' -f1 /proc/loadavg))"
echo "velisca-cli --class with best plans, 40 games of 365 days each with its own demand: $(class_ms "$own_dir") ms" \
  "(median of 5; reported; load $(cut -d' ' -f1 /proc/loadavg))"

# The start-up from main to the scenario window shown, median of 15 starts.
start_up_median() {
  local starts=()
  for _ in $(seq 15); do starts+=("$(build-bench/bench/velisca-window-start-up)"); done
  printf '%s\n' "${starts[@]}" | sort -n | awk '{ t[NR] = $1 } END {
    printf "start-up from main to the scenario window shown, median of %d starts: %s ms (fastest %s, slowest %s)\n",
      NR, t[int((NR + 1) / 2)], t[1], t[NR] }'
}

echo "The windows on Qt's offscreen platform:"
build-bench/bench/velisca-window-bench "${repeat[@]}" "$@"
start_up_median
if command -v xvfb-run >/dev/null; then
  echo "The windows on an X server (Xvfb):"
  xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    build-bench/bench/velisca-window-bench "${repeat[@]}" "$@"
  xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    bash -c "$(declare -f start_up_median); start_up_median"
fi
build-bench/bench/velisca-window-peak-rss
# Files opened in the window and by velisca-cli: a 2,000,000-day automatic play, and 20 MB of
# empty lines.
replays=$(mktemp -d)
printf 'scenario.durata=2000000\nconfirm\nauto\n' >"$replays/two-million-days.txt"
head -c 20000000 /dev/zero | tr '\0' '\n' >"$replays/empty-lines.txt"
for file in "$replays"/two-million-days.txt "$replays"/empty-lines.txt; do
  build-bench/bench/velisca-window-replay "$file"
  /usr/bin/time -f "$file played by velisca-cli in %e s; peak RSS %M KB" build-bench/src/cli/velisca-cli "$file" >/dev/null
done
rm -rf "$replays"
for _ in 1 2 3; do build-bench/bench/velisca-class-window-bench; done
build-bench/bench/velisca-window-paint-events
build-bench/bench/velisca-debrief-bench "$@"

# Each counted stretch is one callgrind dump named "what: how many"; print its instructions
# divided by that count.
count_instructions() {
  local out
  out=$(mktemp -d)
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/counted.%p" "$@" >/dev/null 2>&1
  for dump in "$out"/counted.*.*; do
    awk '/^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); what = $0 }
         /^totals: / { total = $2 }
         END { n = what; sub(/.*: /, "", n); sub(/: [0-9]+$/, "", what)
               printf "instructions, %s: %d (callgrind)\n", what, total / n }' "$dump"
  done
  rm -rf "$out"
}
if command -v valgrind >/dev/null; then
  count_instructions build-bench/bench/velisca-model-instructions
  count_instructions build-bench/bench/velisca-window-instructions
else
  echo "valgrind is not installed: no instruction counts"
fi
