#!/usr/bin/env bash
# Listens to the English number clips with an offline recogniser that knows only the numbers 1 to
# 100, and prints one line a clip: the clip, the number heard (? for none) and the words heard.
#
#   recognise_en.sh ASSETDIR
#
# Fails, naming the Debian package, when the recogniser or its English model is missing.
set -euo pipefail

MODEL=/usr/share/pocketsphinx/model/en-us

die() {
  echo "recognise_en: $*" >&2
  exit 1
}

(($# == 1)) || die "usage: recognise_en.sh ASSETDIR"
clips=$1/ing
command -v pocketsphinx_batch >/dev/null || die "pocketsphinx_batch not found (Debian package pocketsphinx)"
[[ -d $MODEL/en-us && -f $MODEL/cmudict-en-us.dict ]] ||
  die "no English model in $MODEL (Debian package pocketsphinx-en-us)"
command -v sox >/dev/null || die "sox not found (Debian package sox)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "17 seventeen", "21 twenty one", ... "100 one hundred".
awk 'BEGIN {
  split("one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen " \
    "sixteen seventeen eighteen nineteen", o, " ")
  split("- twenty thirty forty fifty sixty seventy eighty ninety", t, " ")
  for (n = 1; n <= 99; n++) print n, (n < 20 ? o[n] : t[int(n / 10)] (n % 10 ? " " o[n % 10] : ""))
  print 100, "one hundred"
}' >"$work/numbers.txt"

{
  echo "#JSGF V1.0;"
  echo "grammar numbers;"
  awk '{ sub(/^[0-9]+ /, ""); w = w (NR > 1 ? " | " : "") $0 } END { print "public <number> = " w ";" }' \
    "$work/numbers.txt"
} >"$work/numbers.gram"
# Only the grammar's words, with every pronunciation the full dictionary gives them.
awk 'NR == FNR { for (i = 2; i <= NF; i++) want[$i] = 1; next }
  { w = $1; sub(/\([0-9]+\)$/, "", w) } w in want { print; found[w] = 1 }
  END { for (w in want) if (!(w in found)) { print "no pronunciation for " w > "/dev/stderr"; exit 1 } }' \
  "$work/numbers.txt" "$MODEL/cmudict-en-us.dict" >"$work/numbers.dict" || die "the model's dictionary lacks a number word"

# 16 kHz mono 16-bit samples, with a quarter second of quiet around each call: the recogniser
# measures the background from it, as a listener hears a call out of a quiet room.
for ((n = 1; n <= 100; n++)); do
  [[ -f $clips/i$n.ogg ]] || die "no clip $clips/i$n.ogg"
  sox -R -V1 "$clips/i$n.ogg" -t raw -e signed -b 16 -L -r 16000 -c 1 "$work/i$n.raw" pad 0.25 0.25 ||
    die "sox cannot decode $clips/i$n.ogg"
  echo "i$n"
done >"$work/ctl"

pocketsphinx_batch -hmm "$MODEL/en-us" -dict "$work/numbers.dict" -jsgf "$work/numbers.gram" \
  -ctl "$work/ctl" -cepdir "$work" -cepext .raw -adcin yes -input_endian little -samprate 16000 \
  -hyp "$work/hyp" -logfn "$work/log" || {
  tail -n 20 "$work/log" >&2
  die "pocketsphinx_batch failed"
}

# Hypothesis lines read "words heard (clip score)".
awk 'NR == FNR { n = $1; sub(/^[0-9]+ /, ""); number[$0] = n; next }
  match($0, /\([^ ()]+ -?[0-9]+\)$/) {
    split(substr($0, RSTART + 1, RLENGTH - 2), id, " ")
    words = substr($0, 1, RSTART - 1); sub(/ +$/, "", words)
    heard[id[1]] = words
  }
  END {
    for (n = 1; n <= 100; n++) {
      w = heard["i" n]
      print "i" n, (w in number ? number[w] : "?"), (w == "" ? "(nothing)" : w)
    }
  }' "$work/numbers.txt" "$work/hyp"
