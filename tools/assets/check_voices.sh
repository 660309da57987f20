#!/usr/bin/env bash
# Fails when a language's natural voice is installed on this machine but its clips under ASSETDIR
# were made with espeak-ng: a fall back that nobody would otherwise hear.
#
#   check_voices.sh ASSETDIR
set -euo pipefail
(($# == 1)) || {
  echo "usage: check_voices.sh ASSETDIR" >&2
  exit 2
}
voices=$1/.voices
[[ -f $voices ]] || {
  echo "check_voices: no $voices: the clips were not made" >&2
  exit 1
}
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
status=0
# Debian package | the line of .voices it must give.
for row in "libttspico-utils|esp pico|es-ES" "libttspico-utils|ing pico|en-GB" "libttspico-utils|fra pico|fr-FR" \
  "rhvoice-brazilian-portuguese|por rhvoice|Leticia-F123"; do
  package=${row%%|*}
  want=${row#*|}
  if installed "$package" && ! grep -qxF "$want" "$voices"; then
    echo "check_voices: $package is installed, but $voices says \"$(grep "^${want%% *} " "$voices" || true)\", not \"$want\"" >&2
    status=1
  fi
done
cat "$voices"
exit $status
