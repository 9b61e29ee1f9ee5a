#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming every line to change, when a C++ source of src/, tests/, bench/ or fuzz/ is
# not formatted as .clang-format says; scripts/format.sh formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' \
  'bench/*.cpp' 'bench/*.hpp' 'fuzz/*.cpp' 'fuzz/*.hpp')
if ! clang-format --dry-run --Werror --style=file "${files[@]}"; then
  echo "check-format: run scripts/format.sh to format the sources" >&2
  exit 1
fi
