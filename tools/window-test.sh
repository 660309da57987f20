#!/usr/bin/env bash
# Plays a script in a real window on a virtual display, its presses as the window's mouse events,
# on a fresh store, with a local page for the connection check: window-test.sh BOMBO SCRIPT
set -euo pipefail
dir=$(mktemp -d)
PYTHONUNBUFFERED=1 python3 -m http.server 0 --bind 127.0.0.1 --directory "$dir" >"$dir/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 50); do
  port=$(grep -o 'port [0-9]*' "$dir/server.log" | head -n 1 | cut -d' ' -f2 || true)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "window-test: the local page did not start" >&2; exit 1; }
export BOMBO_CHECK_URL="http://127.0.0.1:$port/" SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x720x24" "$1" --scene juego --seed 2 --store "$dir/store.db" \
  --script "$2" --input mouse
