#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs"
# The page tests that ctest runs drive Chromium through playwright-core; the room page speaks MQTT.
(cd web/test && npm ci --no-audit --no-fund --silent)
(cd web/room && npm ci --no-audit --no-fund --silent)
ctest --preset release -j"$jobs"
# The browser version, in headless Chromium.
tools/web-test.sh
