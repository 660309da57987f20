#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need. Quiet when all are there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config ccache clang-format
  libsdl2-dev libsdl2-mixer-dev libbullet-dev libsqlite3-dev sqlite3
  libgles-dev libegl-dev libgl1-mesa-dri libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  espeak-ng sox xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "bootstrap: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
