#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reformats the C++ sources of src/, tests/, bench/ and fuzz/ in place with .clang-format
# (clang-format 14, Debian's clang-format package).
#   scripts/format.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -gt 0 ]]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' \
    'bench/*.cpp' 'bench/*.hpp' 'fuzz/*.cpp' 'fuzz/*.hpp')
fi
clang-format -i --style=file "${files[@]}"
