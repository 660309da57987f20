#!/usr/bin/env bash
# The game window's memory as a player's device would see it: a 100-ball demo plays in a real
# 1280x720 window on a virtual display for SECONDS (60 unless given), then the script prints the
# process's peak resident set (VmHWM) and what it held at the end, in MiB.
#   tools/window-rss.sh [BOMBO] [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bombo="${1:-$here/../build/release/bombo}"
seconds="${2:-60}"
command -v xvfb-run >/dev/null || { echo "window-rss: needs xvfb-run (Debian's xvfb)" >&2; exit 1; }
[ -x "$bombo" ] || { echo "window-rss: no game at $bombo" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Nothing to reach: the connection check is refused at once, and its notice waits for the end.
export BOMBO_CHECK_URL="http://127.0.0.1:1/" SDL_AUDIODRIVER=dummy
cat >"$dir/run.sh" <<EOF
#!/usr/bin/env bash
"$bombo" --demo 100 --seed 11 --size 1280x720 --store "$dir/store.db" >"$dir/demo.txt" 2>"$dir/err.txt" &
game=\$!
sleep "$seconds"
grep -E '^(VmHWM|VmRSS):' /proc/\$game/status >"$dir/status.txt" || true
kill \$game 2>/dev/null || true
wait \$game 2>/dev/null || true
EOF
chmod +x "$dir/run.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$dir/run.sh"
if [ ! -s "$dir/status.txt" ]; then
  echo "window-rss: the game ended before $seconds s:" >&2
  tail -5 "$dir/err.txt" >&2
  exit 1
fi
mib() { awk -v k="$1" '$1 == k":" { printf "%.1f", $2 / 1024 }' "$dir/status.txt"; }
echo "window 1280x720, $seconds s of a 100-ball demo ($(wc -l <"$dir/demo.txt") lines printed)"
echo "peak RSS: $(mib VmHWM) MiB"
echo "RSS at the end: $(mib VmRSS) MiB"
