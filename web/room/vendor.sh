#!/usr/bin/env bash
# Brings the MQTT client the phone page follows a broker with into the page's folder, from the
# version package-lock.json pins: the browser bundle the package ships, as it ships it. Run it
# after changing that version; the page loads the bundle only when its address names a broker.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here"
npm ci --no-audit --no-fund --ignore-scripts >/dev/null
cp node_modules/mqtt/dist/mqtt.esm.js mqtt.esm.js
echo "vendor: mqtt $(node -p 'require("./node_modules/mqtt/package.json").version') -> web/room/mqtt.esm.js"
