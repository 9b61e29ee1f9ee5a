#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the game in build/ (the CMake preset "default"). Warnings are errors
# when VELISCA_WERROR=ON is set, as in continuous integration.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default -DVELISCA_WERROR="${VELISCA_WERROR:-OFF}" "$@" >/dev/null
cmake --build --preset default -j"$(nproc)"
