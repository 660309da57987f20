#!/usr/bin/env bash
# Builds the browser test's page and plays it in headless Chromium: a whole automatic game from the
# menu, the stored keys after a reload, a start with the network off (web/test/play.mjs), and the
# board page at phone and tablet sizes (web/test/board.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-web.sh --testing
(cd web/test && npm ci --no-audit --no-fund --silent)
node web/test/board.mjs build/web-test
node web/test/play.mjs build/web-test
