#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium: a whole automatic game from the
# menu, the stored keys after a reload, and a start with the network off (web/test/play.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-web.sh
(cd web/test && npm ci --no-audit --no-fund --silent)
node web/test/play.mjs build/web
