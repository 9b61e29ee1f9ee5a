#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the model, the advice, velisca-cli and their tests with the address and
# undefined-behaviour sanitizers in build-asan/ (the CMake preset "asan"), and runs every test
# there. Any sanitizer report stops the test that raised it, so it fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset asan -DVELISCA_WERROR="${VELISCA_WERROR:-OFF}" >/dev/null
cmake --build --preset asan -j"$(nproc)"

# The test preset sets the sanitizers' options; the example run below needs them too.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --preset asan -j"$(nproc)"
# The command-line player itself, on the example run.
build-asan/src/cli/velisca-cli examples/default-run.txt >/dev/null
