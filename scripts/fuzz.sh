#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each of them for a bounded time
# (default 600 seconds each, side by side) on a scratch copy of its corpus, with the dictionary
# of the game's names and inputs of up to MAX_LEN bytes (default 65536, room for a long
# recorded game; libFuzzer lets its inputs grow there step by step):
#   velisca-fuzz           the script interpreter                        fuzz/corpus/
#   velisca-fuzz-scenario  the scenario-file reader, save and read back  fuzz/corpus/scenario/
#   velisca-fuzz-record    recorded games read, replayed, round trip     fuzz/corpus/record/
#   velisca-fuzz-class     the class table                               fuzz/corpus/class/
#   velisca-fuzz-day-book  the day book's encoder and decoder            fuzz/corpus/day-book/
# An input that crashes, leaks, hangs or breaks a target's check is kept in
# build-fuzz/artifacts/ and copied into the target's corpus, where `ctest --preset fuzz` plays
# it again; the script interpreter's also has its script written to
# tests/invariants/regressions/, where a test replays it. The run then fails.
#   scripts/fuzz.sh [SECONDS [MAX_LEN]]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
max_len=${2:-65536}
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 && "$max_len" =~ ^[0-9]+$ && "$max_len" -gt 0 ]] ||
  { echo "usage: scripts/fuzz.sh [SECONDS [MAX_LEN]]" >&2; exit 2; }

# The CMake preset "fuzz" (clang, the sanitizers); `ctest --preset fuzz` plays the corpora once.
cmake --preset fuzz -DVELISCA_WERROR="${VELISCA_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

targets=("" scenario record class day-book)
declare -A pids
for target in "${targets[@]}"; do
  name=velisca-fuzz${target:+-$target}
  corpus=fuzz/corpus${target:+/$target}
  mkdir -p "$scratch/$name/corpus" "$scratch/$name/found"
  find "$corpus" -maxdepth 1 -type f -exec cp {} "$scratch/$name/corpus/" \;
  "build-fuzz/fuzz/$name" "$scratch/$name/corpus" \
    -dict=fuzz/velisca.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -artifact_prefix="$scratch/$name/found/" -print_final_stats=1 >"$scratch/$name/log" 2>&1 &
  pids[$name]=$!
done

shopt -s nullglob
failed=0
for target in "${targets[@]}"; do
  name=velisca-fuzz${target:+-$target}
  corpus=fuzz/corpus${target:+/$target}
  status=0
  wait "${pids[$name]}" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$name/log")
  # A unit that merely ran long (the machine was busy) is noted, not a fault: -timeout catches
  # the ones that hang.
  for slow in "$scratch/$name"/found/slow-unit-*; do
    echo "fuzz: $name: an input ran for more than 10 s once ($(basename "$slow")); not a fault" >&2
    rm "$slow"
  done
  found=("$scratch/$name"/found/*)
  if [[ $status -eq 0 && ${#found[@]} -eq 0 ]]; then
    echo "fuzz: $name: no fault in ${seconds} s (${runs:-?} inputs)"
    continue
  fi
  failed=1
  tail -n 40 "$scratch/$name/log" >&2
  mkdir -p build-fuzz/artifacts
  for input in "${found[@]}"; do
    kind=$(basename "$input")
    kept="$corpus/regression-${kind%%-*}-$(sha1sum "$input" | cut -c1-12).txt"
    cp "$input" build-fuzz/artifacts/
    cp "$input" "$kept"
    echo "fuzz: $name: $kind kept in build-fuzz/artifacts/ and as $kept" >&2
    if [[ -z $target ]]; then
      mkdir -p tests/invariants/regressions
      script="tests/invariants/regressions/${kind%%-*}-$(sha1sum "$input" | cut -c1-12).txt"
      build-fuzz/fuzz/velisca-fuzz-script "$input" >"$script" 2>/dev/null || true
      echo "fuzz: $name: its script in $script" >&2
    fi
  done
  echo "fuzz: $name found a fault (exit status $status)" >&2
done
exit $failed
