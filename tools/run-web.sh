#!/usr/bin/env bash
# Builds the browser version and serves it, each file as the build compressed it (Brotli where
# its encoder is installed, else gzip) to a browser that takes that: open
# http://localhost:8080/bombo.html here, or the address it prints from a phone on the same
# network. run-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
tools/build-web.sh
port=${1:-8080}
for a in $(hostname -I 2>/dev/null); do
  case "$a" in *:*) ;; *) echo "run-web: on a phone on this network: http://$a:$port/bombo.html" ;; esac
done
exec python3 tools/web-serve.py build/web --bind 0.0.0.0 --port "$port"
