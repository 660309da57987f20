#!/usr/bin/env bash
# Takes the README's pictures of the game, headless, at a phone held upright, a laptop, a 4:3 tablet
# and a wide phone held sideways: the menu, and a game five balls in with the drawn ball on show.
# readme-pictures.sh [BOMBO] (default build/release/bombo); they land in docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
bombo=${1:-build/release/bombo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 720x1280 1280x720 1024x768 2400x1080; do
  cat >"$work/menu.txt" <<SCRIPT
wait 3
screenshot docs/menu-$size.png
SCRIPT
  cat >"$work/game.txt" <<SCRIPT
press canvasBolas/panIzqNumBolas/btn75
press canvasBolas/btnComenZar
until store.Publicidad == 2 within 1
press canvasBolas/btnComenZar
until CanvasUI.cuentaBolasFin == 75 within 90
wait 6
press canvasUI/btnAuto
until CanvasUI.cuentaBolas == 5 within 300
wait 2.5
screenshot docs/juego-$size.png
SCRIPT
  for shot in menu game; do
    rm -f "$work/store.db"
    "$bombo" --headless --size "$size" --scene juego --seed 7 --store "$work/store.db" --script "$work/$shot.txt"
  done
done
