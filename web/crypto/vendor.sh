#!/usr/bin/env bash
# Brings the browser build's SHA-256 and AES-256-GCM into the page's folder: the audited noble
# libraries at the versions package-lock.json pins, bundled as they ship into one plain script that
# the web build puts before the game (it cannot load a module) and the game calls synchronously.
# Run it after changing a version.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
npm ci --no-audit --no-fund --ignore-scripts >/dev/null
./node_modules/.bin/esbuild entry.js --bundle --format=iife --global-name=bomboNoble --target=es2020 \
  --legal-comments=inline --log-level=warning --outfile=noble.js
echo "vendor: @noble/hashes $(node -p 'require("./node_modules/@noble/hashes/package.json").version')," \
  "@noble/ciphers $(node -p 'require("./node_modules/@noble/ciphers/package.json").version') -> web/crypto/noble.js"
