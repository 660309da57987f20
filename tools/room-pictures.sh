#!/usr/bin/env bash
# Takes the README's pictures of the players' room: a phone following a game with its card marked
# (from the room page test, in headless Chromium), the board window with the room's code, and the
# check panel listing claims the game has judged, made by phones posting to a headless game's room.
# room-pictures.sh [BUILD] (default build/release); they land in docs/. Loopback only.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export LC_ALL=es_ES.UTF-8 XDG_CACHE_HOME=$PWD/$build/test-cache

(cd web/test && npm ci --no-audit --no-fund --silent)
BOMBO_ROOM_SHOTS=$work "$build/bombo_tests" --gtest_filter='RoomPage.*:RoomBoardWindow*' \
  --gtest_output=json:"$work/tests.json" >"$work/tests.txt"
test -f "$work/room-390x844-near.png" || { echo "room-pictures: the room page test took no picture" >&2; exit 1; }
cp "$work/room-390x844-near.png" docs/room-phone-390x844.png
convert "${TMPDIR:-/tmp}/room-tv.png" -resize 960x540 docs/room-tv-960x540.png

# Balls 1 to 15 from the keyboard, so every card's column B is complete; then three claims.
cat >"$work/check.txt" <<'SCRIPT'
press canvasBolas/btnTeclado
wait 0.5
press canvasBolasUI/zonaTeclado/teclado/btnHasta
press canvasBolasUI/zonaTeclado/teclado/btn1
press canvasBolasUI/zonaTeclado/teclado/btn5
press canvasBolasUI/zonaTeclado/teclado/btnIntro
until store.Publicidad == 2 within 0.1
press canvasBolasUI/zonaTeclado/teclado/btnIntro
until PanelBolas.numeroBolasSalen == 15 within 90
wait 6
press canvasUI/btnAuto
until CanvasUI.cuentaBolas == 15 within 400
until SalaJugadores.cantos == 3 within 100000
wait 6
press canvasUI/btnComprobar
wait 1
screenshot docs/room-check-1280x720.png
SCRIPT
port=$(( 20000 + RANDOM % 10000 ))
"$build/bombo" --headless --size 1280x720 --scene juego --seed 7 --store "$work/s.db" \
  --room "127.0.0.1:$port" --script "$work/check.txt" >"$work/game.txt" 2>&1 &
pid=$!
for _ in $(seq 100); do grep -q '?t=' "$work/game.txt" && break; sleep 0.1; done
token=$(grep -o '?t=[A-Za-z0-9_-]*' "$work/game.txt" | head -1 | cut -c4-)
# The stream's last event says how many balls the room has called; its game event, the cards' seed.
for _ in $(seq 120); do
  curl -s -m 1 -N "http://127.0.0.1:$port/events?t=$token" >"$work/events.txt" || true
  [ "$(grep -c '^id:' "$work/events.txt")" -ge 16 ] && break
  sleep 0.5
done
seed=$(grep -o '"cards":{"seed":"[0-9]*"' "$work/events.txt" | head -1 | grep -o '[0-9]*"$' | tr -d '"')
last=$(grep '^id:' "$work/events.txt" | tail -1 | cut -d' ' -f2)
serial() { node --input-type=module -e "import {serialOf, layoutFor} from './web/room/cards.js';
  console.log(serialOf('$seed', layoutFor(75), $1));"; }
claim() {
  curl -s -o /dev/null -w '%{http_code}\n' --interface "$1" -H 'Content-Type: application/json' \
    -d "{\"name\":\"$2\",\"serial\":\"$3\",\"seen\":$4}" "http://127.0.0.1:$port/claim?t=$token"
}
claim 127.0.5.1 Ana "$(serial 2)" "$last"
claim 127.0.5.2 Luis "$(serial 5)" 0
claim 127.0.5.3 Eva 7-77 "$last"
wait "$pid"
pid=
echo "room-pictures: docs/room-phone-390x844.png docs/room-tv-960x540.png docs/room-check-1280x720.png"
