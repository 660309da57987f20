#!/usr/bin/env bash
# Builds the browser version into build/web: the libraries once (tools/web-libs.sh, cached), the
# native game to paint the icons, then the game with emscripten. build-web.sh --testing builds the
# browser test's page instead, into build/web-test: the same game with the test scripts and the
# address's test options, which the page that ships never has.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=web
if [[ "${1:-}" == --testing ]]; then preset=web-test; fi
prefix=$(tools/web-libs.sh)
jobs=${BOMBO_JOBS:-$(nproc)}
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs" --target bombo
# The tools (and the libraries' own) run on node: it finds its modules where Debian puts them.
export NODE_PATH=/usr/share/nodejs
cmake --preset "$preset" -DBOMBO_WEB_PREFIX="$prefix" -DBOMBO_HOST_BOMBO="$PWD/build/release/bombo" >/dev/null
cmake --build --preset "$preset" -j"$jobs"
