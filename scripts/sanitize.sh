#!/usr/bin/env bash
# Builds the model, the advice, velisca-cli and their tests with the address and
# undefined-behaviour sanitizers in build-asan/, and runs every test there.
# Any sanitizer report stops the test that raised it, so it fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan \
  -DCMAKE_BUILD_TYPE=Debug \
  -DVELISCA_WINDOWS=OFF \
  -DVELISCA_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --no-tests=error --output-on-failure -j"$(nproc)"
# The command-line player itself, on the example run.
build-asan/src/cli/velisca-cli examples/default-run.txt >/dev/null
