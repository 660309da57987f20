#!/usr/bin/env bash
# The board window in real windows on a virtual display of 1280x720 with a window manager: the game
# plays SCRIPT, which opens the board window and waits for what this script does to it as a player
# would (F11, Esc, a double click, a resize and a move, Esc), checking where it stands after each.
#   tv-window-test.sh BOMBO SCRIPT [SHOTS_DIR]
# Needs xvfb-run, openbox, xdotool and imagemagick. With SHOTS_DIR, pictures of the whole screen.
set -euo pipefail
if [ -z "${TV_WINDOW_INNER:-}" ]; then
  TV_WINDOW_INNER=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
bombo=$1 script=$2 shots=${3:-}
dir=$(mktemp -d)
game= port=
openbox >"$dir/wm.log" 2>&1 &
wm=$!
# A local page for the game's connection check.
PYTHONUNBUFFERED=1 python3 -m http.server 0 --bind 127.0.0.1 --directory "$dir" >"$dir/server.log" 2>&1 &
server=$!
trap '[ -n "$game" ] && kill $game 2>/dev/null; kill $wm $server 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 50); do
  port=$(grep -o 'port [0-9]*' "$dir/server.log" | head -n 1 | cut -d' ' -f2 || true)
  [ -n "$port" ] && break
  sleep 0.1
done
export SDL_AUDIODRIVER=dummy BOMBO_CHECK_URL="http://127.0.0.1:${port:-9}/"
"$bombo" --scene juego --seed 2 --store "$dir/store.db" --script "$script" --input mouse &
game=$!

fail() {
  echo "tv-window-test: $*" >&2
  exit 1
}
shot() { if [ -n "$shots" ]; then mkdir -p "$shots" && import -window root "$shots/$1.png"; fi; }
# x y w h of the board window's inside, in screen pixels.
where() { xwininfo -id "$board" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
  /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'; }
# Waits up to 30 s for the board window to stand as the test says.
until_it() {
  local what=$1 test=$2
  for _ in $(seq 300); do
    read -r x y w h < <(where) || true
    if eval "$test"; then
      # As a person would, and past the game's settling of keys after a switch of full screen.
      sleep 0.6
      return 0
    fi
    sleep 0.1
  done
  fail "the board window is not $what: at $x,$y size ${w}x$h"
}
corner='[ $w -ge 400 ] && [ $w -le 460 ] && [ $((w * 9 / 16 - h)) -le 2 ] && [ $((h - w * 9 / 16)) -le 2 ] &&
  [ $x -ge 0 ] && [ $y -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 720 ] &&
  { [ $x -lt 128 ] || [ $((1280 - x - w)) -lt 128 ]; } && { [ $y -lt 72 ] || [ $((720 - y - h)) -lt 72 ]; }'
full='[ $x -eq 0 ] && [ $y -eq 0 ] && [ $w -eq 1280 ] && [ $h -eq 720 ]'

board=
for _ in $(seq 600); do
  board=$(xdotool search --name '^Bombo - ' 2>/dev/null | head -n 1 || true)
  [ -n "$board" ] && break
  kill -0 $game 2>/dev/null || fail "the game ended before the board window opened"
  sleep 0.1
done
[ -n "$board" ] || fail "no board window"
until_it "in a corner at a third of the screen" "$corner"
shot tv_corner
xdotool windowactivate --sync "$board"
xdotool key F11
until_it "full screen after F11" "$full"
shot tv_fullscreen
xdotool key Escape
until_it "back in its corner after Esc" "$corner"
read -r x y w h < <(where)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 60 1
until_it "full screen after a double click" "$full"
xdotool key Escape
until_it "back in its corner after Esc" "$corner"
xdotool windowsize "$board" 720 405
xdotool windowmove "$board" 500 200
until_it "moved and resized" '[ $w -eq 720 ] && [ $h -eq 405 ] && [ $x -ge 500 ]'
shot tv_resized
# Drawn again at its new size: its bottom right corner has the board's background, not nothing.
read -r x y w h < <(where)
pixel=$(import -window root -crop "1x1+$((x + w - 4))+$((y + h - 4))" txt:- | grep -o '#[0-9A-F]\{6\}')
[ "$pixel" != "#000000" ] || fail "the resized board window was not drawn again (corner $pixel)"
xdotool windowactivate --sync "$board"
xdotool key Escape
for _ in $(seq 300); do
  xwininfo -id "$board" >/dev/null 2>&1 || break
  sleep 0.1
done
xwininfo -id "$board" >/dev/null 2>&1 && fail "Esc did not close the board window"
status=0
wait $game || status=$?
game=
exit $status
