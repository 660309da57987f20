#!/usr/bin/env bash
# Builds the browser test's page and plays it in headless Chromium: a whole automatic game from the
# menu, the stored keys after a reload, a start with the network off (web/test/play.mjs), the
# board page at phone and tablet sizes (web/test/board.mjs), and a game drawn from the keyboard
# and heard through the live regions, served compressed (web/test/keys.mjs), and the native
# build's commitment of a record given by the page's verifier (web/test/seal.mjs). Then builds the page
# that ships, checks it carries none of the test scripts, and that the development server sends
# its compressed copies with the right headers (web/test/serve.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build-web.sh --testing
(cd web/test && npm ci --no-audit --no-fund --silent)
node web/test/board.mjs build/web-test
node web/test/play.mjs build/web-test
node web/test/keys.mjs build/web-test
node web/test/seal.mjs build/web-test
tools/build-web.sh
for script in tests/web/*.txt; do
  if grep -qF "$(grep -v '^#' "$script" | head -1)" build/web/bombo.data; then
    echo "web test: the page that ships carries the test script $script" >&2
    exit 1
  fi
done
echo "web test: the page that ships carries no test script"
node web/test/serve.mjs build/web
