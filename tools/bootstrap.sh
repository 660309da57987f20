#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need. Quiet when all are there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format clang clang-tidy
  libsdl2-dev libsdl2-mixer-dev libbullet-dev libsqlite3-dev sqlite3
  libcurl4-openssl-dev libgles-dev libegl-dev libgl1-mesa-dri libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libhpdf-dev poppler-utils
  espeak-ng sox pocketsphinx pocketsphinx-en-us xvfb xauth openbox xdotool imagemagick x11-utils python3
  emscripten nodejs chromium
  desktop-file-utils appstream man-db lintian
  libcpp-httplib-dev libqrencode-dev zbar-tools libpaho-mqtt-dev mosquitto brotli
  libssl-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Debian's nodejs comes without npm; other builds of it bring their own.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "bootstrap: installing ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The natural voices (Pico for Spanish, English and French, RHVoice's Leticia-F123 for Portuguese)
# are in Debian's non-free component. Where the machine's sources lack it, a sources file enables
# contrib and non-free on the same mirrors and suites. Without them the clips are made with
# espeak-ng, which the asset step says.
voices() {
  local voice extra=/etc/apt/sources.list.d/bombo-voices.sources entries wanted=()
  for voice in libttspico-utils rhvoice rhvoice-brazilian-portuguese; do
    dpkg-query -W -f='${Status}' "$voice" 2>/dev/null | grep -q 'install ok installed' || wanted+=("$voice")
  done
  [ ${#wanted[@]} -gt 0 ] || return 0
  if ! grep -qsE '^(Components:|deb ).*non-free( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
    /etc/apt/sources.list.d/*.list; then
    # Each deb822 stanza gives its mirrors, suites and key again; each one-line "deb" entry its
    # mirror and suite.
    entries=$({
      awk -v RS= '/(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:/ {
          uris = suites = key = ""
          n = split($0, l, "\n")
          for (i = 1; i <= n; i++) {
            if (l[i] ~ /^URIs:/) uris = l[i]
            if (l[i] ~ /^Suites:/) suites = l[i]
            if (l[i] ~ /^Signed-By:/) key = "\n" l[i]
          }
          if (uris && suites) printf "Types: deb\n%s\n%s\nComponents: contrib non-free%s\n\n", uris, suites, key
        }' /etc/apt/sources.list.d/*.sources 2>/dev/null
      awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
          if ($(i + 1) != "") printf "Types: deb\nURIs: %s\nSuites: %s\nComponents: contrib non-free\n\n", $i, $(i + 1)
        }' /etc/apt/sources.list 2>/dev/null
    } || true)
    if [ -n "$entries" ]; then
      echo "bootstrap: enabling contrib and non-free for the voices in $extra"
      printf '%s\n' "$entries" | $sudo tee "$extra" >/dev/null
    fi
  fi
  $sudo apt-get update -qq >/dev/null 2>&1 || true
  # One at a time, so a voice the mirrors lack leaves the others.
  for voice in "${wanted[@]}"; do
    if apt-cache show "$voice" >/dev/null 2>&1 &&
      $sudo apt-get install -y -qq --no-install-recommends "$voice" >/dev/null 2>&1; then
      echo "bootstrap: installed $voice"
    else
      echo "bootstrap: $voice cannot be installed; its language's clips will be made with espeak-ng"
    fi
  done
}
voices
