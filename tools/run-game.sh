#!/usr/bin/env bash
# Builds the game and runs it: in a window where there is a display, else a headless automatic game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target bombo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/bombo "$@"
else
  exec build/release/bombo --headless --demo 90 "$@"
fi
