#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer target with clang in build-fuzz/ and runs it for a bounded time
# (default 60 seconds) on a scratch copy of fuzz/corpus/, with the dictionary of the game's
# names. An input that crashes, leaks, hangs or makes the game show a message that is not one
# of its own is kept in build-fuzz/artifacts/ and its script is written to
# tests/invariants/regressions/, where a test replays it; the run then fails.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2; }

# The CMake preset "fuzz" (clang, the sanitizers); `ctest --preset fuzz` plays the corpus once.
cmake --preset fuzz -DVELISCA_WERROR="${VELISCA_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/corpus" "$scratch/found"
cp fuzz/corpus/* "$scratch/corpus/"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
build-fuzz/fuzz/velisca-fuzz "$scratch/corpus" \
  -dict=fuzz/velisca.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -artifact_prefix="$scratch/found/" -print_final_stats=1 || status=$?

shopt -s nullglob
found=("$scratch"/found/*)
if [[ $status -eq 0 && ${#found[@]} -eq 0 ]]; then
  echo "fuzz: no fault in ${seconds} s"
  exit 0
fi

mkdir -p build-fuzz/artifacts tests/invariants/regressions
for input in "${found[@]}"; do
  name=$(basename "$input")
  cp "$input" build-fuzz/artifacts/
  script="tests/invariants/regressions/${name%%-*}-$(sha1sum "$input" | cut -c1-12).txt"
  build-fuzz/fuzz/velisca-fuzz-script "$input" >"$script" 2>/dev/null || true
  echo "fuzz: $name kept in build-fuzz/artifacts/, its script in $script"
done
echo "fuzz: the fuzzer found a fault (exit status $status)" >&2
exit 1
