#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
if [[ -x build/src/ui/velisca ]]; then
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "velisca: no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are unset); try: xvfb-run -a ./run.sh" >&2
    exit 1
  fi
  exec build/src/ui/velisca "$@"
fi
exec build/src/cli/velisca-cli examples/default-run.txt
