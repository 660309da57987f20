#!/usr/bin/env bash
# Makes the caller's voice clips and the effect sounds under OUTDIR. Cached: while this script, its
# tables and the tools are unchanged and every clip is there, it does nothing and prints nothing.
#
#   make_assets.sh OUTDIR
#
# Voices: Pico (pico2wave) for Spanish, English and French, RHVoice's Leticia-F123 for Brazilian
# Portuguese; espeak-ng for a language whose voice is not installed. Each clip has its silence trimmed at both ends, under
# its quietest consonant and keeping a short lead-in and tail, and its loudness evened out, and is
# stored as 16 kHz mono Ogg Vorbis. Effects are 22050 Hz mono WAV.
#
# Layout (resource path = file path under OUTDIR without ".ogg" or ".wav"):
#   <folder>/<prefix><n>         number n = 1..100: esp/e17, ing/i17, fra/f17, por/p17
#   abc/<folder>/<prefix><name>  letter ball name = 1..27 (letters.txt): abc/esp/e15 says "eñe"
#   <letter folder>/<letter>     column letters b i n g o: es/b, in/i, fr/n, po/o
#   <folder>/muestra             the sample call of the say-it-twice button
#   fx/...                       effect sounds, listed in manifest.txt
#   .voices                      "<folder> <engine>|<voice>" for each language
set -euo pipefail

SELF=$(readlink -f "${BASH_SOURCE[0]}")
HERE=$(dirname "$SELF")
MANIFEST=$HERE/manifest.txt
LETTERS=$HERE/letters.txt
RATE=22050
VOICE_RATE=16000
# Vorbis quality: at 3 a recogniser still hears every English number as well as in the raw voice
# (at 0 it missed one in ten), and the whole set stays small enough for a phone.
VOICE_QUALITY=3
# Silence ends where the signal (RMS over 20 ms) stays under this level. The quiet fricatives at
# a word's edges ("cien", "diez", "trois", "six") fade out near -65 dBFS; the voices' noise floor
# lies below -67.
TRIM_DB=-66
# Kept before the first and after the last sound above TRIM_DB, so a soft onset and decay stay
# whole.
LEAD_SECONDS=0.05
TAIL_SECONDS=0.1
# espeak-ng words per minute: slower than its 175 so a call is clear across a room.
SPEED=140
# Every voice clip lands at this loudness (RMS, dBFS), its peaks kept under PEAK_DB.
LOUDNESS_DB=-16
PEAK_DB=-1
# A spoken clip shorter than this, or quieter than this, lost its speech.
MIN_VOICE_SECONDS=0.15
MIN_VOICE_RMS_DB=-35

# Language rows: number-clip folder | clip prefix | letter-clip folder | natural voice as
# engine:voice | espeak-ng voice | sample call.
LANGS=(
  "esp|e|es|pico:es-ES|es|Bola número 42"
  "ing|i|in|pico:en-GB|en|Ball number 42"
  "fra|f|fr|pico:fr-FR|fr|Boule numéro 42"
  "por|p|po|rhvoice:Leticia-F123|pt-br|Bola número 42"
)
# The RHVoice voice Leticia-F123 (Debian package rhvoice-brazilian-portuguese, non-free;
# CC-BY-SA-4.0, by Olga Yakovleva and Fernando H. F. Botelho) and its speaker, RHVoice-test.
RHVOICE_PACKAGE=rhvoice-brazilian-portuguese
COLUMN_LETTERS=" b i n g o "

die() {
  echo "make_assets: $*" >&2
  exit 1
}

sx() { sox -R -V1 "$@"; }

# Final form of every effect: rate, mono, 16 bit, peak at $3 dBFS.
finish() { sx "$1" -r $RATE -c 1 -b 16 "$2" norm "$3"; }

# A struck, decaying sound: tone partials (Hz list) plus a band of noise for the attack.
# hit OUT LENGTH "F1 F2 ..." NOISE_CENTRE NOISE_WIDTH NOISE_LENGTH
hit() {
  local out=$1 len=$2 centre=$4 width=$5 nlen=$6 f synth=() first=1
  for f in $3; do
    if ((first)); then synth+=(sine "$f"); first=0; else synth+=(sine mix "$f"); fi
  done
  sx -n -r $RATE -c 1 "$out.tone.wav" synth "$len" "${synth[@]}" fade l 0 "$len" "$len"
  sx -n -r $RATE -c 1 "$out.noise.wav" synth "$nlen" whitenoise sinc -n 64 "$((centre - width / 2))-$((centre + width / 2))" \
    fade l 0 "$nlen" "$nlen"
  sx -m -v 0.7 "$out.tone.wav" -v 0.5 "$out.noise.wav" "$out"
  rm -f "$out.tone.wav" "$out.noise.wav"
}

# --- Effect recipes: fx_<name> OUT WORKDIR, one for each line of manifest.txt ---

fx_bombo() {
  local out=$1 w=$2 i off vol seed=12345 knocks=()
  # Rumble of the turning cage, pulsing with the paddle passes: 2.5 a second, 5 per 2 s loop.
  sx -n -r $RATE -c 1 "$w/rumble.wav" synth 2.4 brownnoise lowpass 260 tremolo 2.5 55
  hit "$w/k1.wav" 0.03 "2300 3400" 3000 2000 0.012
  hit "$w/k2.wav" 0.04 "1500 2600" 2000 1600 0.015
  # Balls knocking in the tumble at fixed pseudo-random times, so every build gives the same loop.
  for ((i = 0; i < 34; i++)); do
    seed=$(((seed * 1103515245 + 12345) % 2147483648))
    off=$((seed % 2350))
    vol=$((25 + (seed / 7) % 50))
    knocks+=(-v "0.$vol" "|sox -V1 $w/k$((i % 2 + 1)).wav -p pad $((off / 1000)).$(printf %03d $((off % 1000)))")
  done
  sx -m "${knocks[@]}" "$w/clatter.wav" trim 0 2.4
  sx -m -v 1 "$w/rumble.wav" -v 0.5 "$w/clatter.wav" "$w/a.wav" trim 0 2.4
  # Seamless loop: the last 0.4 s cross-fades into the first 0.4 s, so the end runs into the start.
  sx "$w/a.wav" "$w/body.wav" trim 0.4 1.6
  sx "$w/a.wav" "$w/tail.wav" trim 2.0 0.4 fade q 0 0.4 0.4
  sx "$w/a.wav" "$w/head.wav" trim 0 0.4 fade q 0.4
  sx -m -v 1 "$w/tail.wav" -v 1 "$w/head.wav" "$w/xf.wav"
  sx "$w/body.wav" "$w/xf.wav" "$w/loop.wav"
  # Kept well under the voice: it may still be turning while a number is called.
  finish "$w/loop.wav" "$out" -8
}

fx_tobera() {
  local out=$1 w=$2
  hit "$w/a.wav" 0.09 "640 1270" 1400 1200 0.03
  hit "$w/b.wav" 0.07 "900 1800" 1800 1400 0.02
  sx -m -v 1 "$w/a.wav" -v 0.6 "|sox -V1 $w/b.wav -p pad 0.055" "$w/c.wav"
  finish "$w/c.wav" "$out" -2
}

fx_cuenco() {
  local out=$1 w=$2
  # Inharmonic partials ring like a small ceramic bowl.
  hit "$w/a.wav" 0.45 "1320 2980 4650" 3500 3000 0.02
  finish "$w/a.wav" "$out" -3
}

fx_lanzar() {
  local out=$1 w=$2
  sx -n -r $RATE -c 1 "$w/n.wav" synth 0.5 pinknoise highpass 300 lowpass 3000 fade h 0.22 0.5 0.28
  sx -n -r $RATE -c 1 "$w/s.wav" synth 0.5 sine 260/900 fade h 0.2 0.5 0.3
  sx -m -v 1 "$w/n.wav" -v 0.25 "$w/s.wav" "$w/a.wav" phaser 0.8 0.74 3 0.4 0.5 -t
  finish "$w/a.wav" "$out" -3
}

fx_tablero() {
  local out=$1 w=$2
  hit "$w/a.wav" 0.16 "420 845 1290" 1200 1000 0.02
  sx -m -v 1 "$w/a.wav" -v 0.35 "|sox -V1 $w/a.wav -p pad 0.09" "$w/b.wav"
  finish "$w/b.wav" "$out" -3
}

fx_fin() {
  local out=$1 w=$2 f i=0 parts=()
  # Rising arpeggio G4 C5 E5 G5, then a held C major chord.
  for f in 392.00:784.00 523.25:1046.50 659.25:1318.51 783.99:1567.98; do
    sx -n -r $RATE -c 1 "$w/n$i.wav" synth 0.13 sawtooth "${f%:*}" sawtooth mix "${f#*:}" \
      lowpass 2600 fade h 0.008 0.13 0.04 pad 0 0.025
    parts+=("$w/n$i.wav")
    i=$((i + 1))
  done
  sx -n -r $RATE -c 1 "$w/chord.wav" synth 1.1 sawtooth 523.25 sawtooth mix 659.25 sawtooth mix 783.99 \
    sawtooth mix 1046.50 lowpass 3000 tremolo 5.5 18 fade h 0.01 1.1 0.6
  sx "${parts[@]}" "$w/chord.wav" "$w/a.wav"
  finish "$w/a.wav" "$out" -3
}

fx_golpe() {
  local out=$1 w=$2
  hit "$w/a.wav" 0.035 "3100 4800" 4500 3000 0.008
  finish "$w/a.wav" "$out" -3
}

fx_error() {
  local out=$1 w=$2
  # Two low, beating buzzes: unmistakably "no".
  sx -n -r $RATE -c 1 "$w/b.wav" synth 0.16 square 110 square mix 117 lowpass 1500 fade h 0.005 0.16 0.02 pad 0 0.06
  sx "$w/b.wav" "$w/b.wav" "$w/a.wav"
  finish "$w/a.wav" "$out" -6
}

fx_boton() {
  local out=$1 w=$2
  hit "$w/a.wav" 0.018 "2200 3300" 3000 2400 0.006
  finish "$w/a.wav" "$out" -4
}

fx_tapa() {
  local out=$1 w=$2
  sx -n -r $RATE -c 1 "$w/s.wav" synth 0.16 pinknoise sinc -n 64 500-1500 fade h 0.03 0.16 0.1
  hit "$w/c.wav" 0.08 "700 1410" 1500 1000 0.02
  sx "$w/s.wav" "$w/c.wav" "$w/a.wav"
  finish "$w/a.wav" "$out" -3
}

# --- Jobs ---

# Where a clip's sound starts and ends (seconds), widened by the lead-in and tail, and the silence
# to add where the recording has less than that around its sound (espeak-ng starts at once). The
# lengths left after cutting the silence at the front, and at the back, give the two edges.
# Prints nothing for a clip with no sound.
speech_span() {
  local total front back
  total=$(sox --i -D "$1")
  front=$(sox "$1" -n silence 1 0.005 "${TRIM_DB}d" stats 2>&1 | awk '/^Length s/ { print $3 }')
  back=$(sox "$1" -n reverse silence 1 0.005 "${TRIM_DB}d" stats 2>&1 | awk '/^Length s/ { print $3 }')
  awk -v t="$total" -v f="${front:-0}" -v b="${back:-0}" -v l=$LEAD_SECONDS -v r=$TAIL_SECONDS 'BEGIN {
    if (f <= 0 || b <= 0) exit
    s = t - f - l; e = b + r
    printf "%.4f %.4f %.4f %.4f\n", (s < 0 ? 0 : s), (e > t ? t : e), (s < 0 ? -s : 0), (e > t ? e - t : 0)
  }'
}

# One spoken clip: Pico or espeak-ng, silence cut at both ends, loudness evened out, then Vorbis.
# Fails on a clip that holds no speech, so a broken voice never reaches the game.
voice_clip() {
  local engine=$1 voice=$2 path=$3 text=$4 out=$STAGE/$3.ogg raw rms peak gain len start end before after
  raw=$STAGE/.work/${path//\//_}
  mkdir -p "${out%/*}" "${raw%/*}"
  case $engine in
    pico) pico2wave -l "$voice" -w "$raw.src.wav" "$text" >/dev/null 2>&1 ;;
    rhvoice) printf '%s' "$text" | RHVoice-test -p "$voice" -o "$raw.src.wav" >/dev/null 2>&1 ;;
    espeak) espeak-ng -v "$voice" -s $SPEED -w "$raw.src.wav" "$text" ;;
  esac || die "$engine failed for clip $path (text \"$text\", voice $voice)"
  sx "$raw.src.wav" -r $VOICE_RATE -c 1 -b 16 "$raw.in.wav" || die "sox failed reading clip $path"
  read -r start end before after < <(speech_span "$raw.in.wav")
  [[ -n $after ]] ||
    die "clip $path holds no sound above $TRIM_DB dBFS (text \"$text\", $engine voice $voice)"
  sx "$raw.in.wav" "$raw.trim.wav" trim "$start" "=$end" pad "$before" "$after" ||
    die "sox failed trimming clip $path"
  read -r rms peak < <(sox "$raw.trim.wav" -n stats 2>&1 |
    awk '/^RMS lev dB/ { r = $4 } /^Pk lev dB/ { p = $4 } END { print r, p }')
  gain=$(awk -v r="$rms" -v p="$peak" -v t=$LOUDNESS_DB -v m=$PEAK_DB \
    'BEGIN { g = t - r; if (p + g > m) g = m - p; printf "%.2f", g }')
  sx "$raw.trim.wav" -C $VOICE_QUALITY "$out.part.ogg" gain "$gain" || die "sox failed encoding clip $path"
  read -r len rms < <(sox "$out.part.ogg" -n stats 2>&1 |
    awk '/^Length s/ { l = $3 } /^RMS lev dB/ { r = $4 } END { print l, r }')
  awk -v l="$len" -v r="$rms" -v ml=$MIN_VOICE_SECONDS -v mr=$MIN_VOICE_RMS_DB \
    'BEGIN { exit !(l + 0 >= ml && r != "-inf" && r + 0 >= mr) }' ||
    die "clip $path holds no speech (length ${len:-?} s, loudness ${rms:-?} dB; text \"$text\", $engine voice $voice)"
  rm -f "$raw.src.wav" "$raw.in.wav" "$raw.trim.wav"
  mv "$out.part.ogg" "$out"
}

effect_clip() {
  local path=$1 fn=${1//\//_} out=$STAGE/$1.wav work
  work=$STAGE/.work/$fn
  mkdir -p "${out%/*}" "$work"
  "$fn" "$out.part.wav" "$work" || die "sox failed for effect $path ($fn)"
  mv "$out.part.wav" "$out"
  rm -rf "$work"
}

run_jobs() {
  local job kind a b c d
  for job; do
    IFS='|' read -r kind a b c d <<<"$job"
    case $kind in
      V) voice_clip "$a" "$b" "$c" "$d" ;;
      F) effect_clip "$a" ;;
      *) die "bad job \"$job\"" ;;
    esac
  done
}

# Effect jobs "F|path", checked against the recipes.
effect_jobs() {
  local line path rest n=0 fn listed=" "
  while IFS= read -r line || [[ -n $line ]]; do
    n=$((n + 1))
    [[ -z ${line//[[:space:]]/} || $line == \#* ]] && continue
    IFS=$'\t' read -r path rest <<<"$line"
    [[ $path =~ ^fx/[a-z0-9_]+$ && -n $rest ]] ||
      die "$MANIFEST line $n: expected \"fx/<name><TAB><what it is for>\", got \"$line\""
    fn=${path//\//_}
    declare -F "$fn" >/dev/null || die "$MANIFEST line $n: no recipe $fn in $SELF for $path"
    [[ $listed == *" $path "* ]] && die "$MANIFEST line $n: $path is listed twice"
    listed+="$path "
    echo "F|$path"
  done <"$MANIFEST"
  for fn in $(declare -F | awk '$3 ~ /^fx_/ { print $3 }'); do
    [[ $listed == *" fx/${fn#fx_} "* ]] || die "recipe $fn in $SELF is not listed in $MANIFEST"
  done
}

# The engine and voice of a language row: its natural voice where that is installed, else espeak-ng.
engine_of() {
  local natural=$1 espeak=$2
  case ${natural%%:*} in
    pico) ((PICO)) && echo "pico|${natural#*:}" && return ;;
    rhvoice) ((RHVOICE)) && echo "rhvoice|${natural#*:}" && return ;;
  esac
  echo "espeak|$espeak"
}

# Voice jobs "V|engine|voice|path|text".
voice_jobs() {
  local row folder prefix letfolder natural espeak sample ev n line fields f i names=" " count=0 lineno=0
  for row in "${LANGS[@]}"; do
    IFS='|' read -r folder prefix letfolder natural espeak sample <<<"$row"
    ev=$(engine_of "$natural" "$espeak")
    for ((n = 1; n <= 100; n++)); do echo "V|$ev|$folder/$prefix$n|$n"; done
    echo "V|$ev|$folder/muestra|$sample"
  done
  while IFS= read -r line || [[ -n $line ]]; do
    lineno=$((lineno + 1))
    [[ -z ${line//[[:space:]]/} || $line == \#* ]] && continue
    IFS='|' read -r -a fields <<<"$line"
    ((${#fields[@]} == 6)) || die "$LETTERS line $lineno: expected 6 fields separated by |, got ${#fields[@]}"
    for i in "${!fields[@]}"; do
      f=${fields[i]}
      f=${f#"${f%%[![:space:]]*}"}
      fields[i]=${f%"${f##*[![:space:]]}"}
      [[ -n ${fields[i]} ]] || die "$LETTERS line $lineno: field $((i + 1)) is empty"
    done
    [[ ${fields[0]} =~ ^[1-9][0-9]*$ ]] || die "$LETTERS line $lineno: ball name \"${fields[0]}\" is not a number"
    [[ $names == *" ${fields[0]} "* ]] && die "$LETTERS line $lineno: ball name ${fields[0]} appears twice"
    names+="${fields[0]} "
    count=$((count + 1))
    i=0
    for row in "${LANGS[@]}"; do
      IFS='|' read -r folder prefix letfolder natural espeak sample <<<"$row"
      ev=$(engine_of "$natural" "$espeak")
      echo "V|$ev|abc/$folder/$prefix${fields[0]}|${fields[2 + i]}"
      [[ $COLUMN_LETTERS == *" ${fields[1]} "* ]] && echo "V|$ev|$letfolder/${fields[1]}|${fields[2 + i]}"
      i=$((i + 1))
    done
  done <"$LETTERS"
  ((count == 27)) || die "$LETTERS: expected 27 letter balls, found $count"
}

if [[ ${1:-} == --run ]]; then
  STAGE=$2
  shift 2
  run_jobs "$@"
  exit 0
fi

if (($# != 1)) || [[ -z $1 ]]; then die "usage: make_assets.sh OUTDIR"; fi
OUTDIR=$(readlink -m "$1")
command -v espeak-ng >/dev/null || die "espeak-ng not found (Debian package espeak-ng)"
command -v sox >/dev/null || die "sox not found (Debian package sox)"
sox -h 2>&1 | grep -q '^AUDIO FILE FORMATS:.* vorbis' || die "sox cannot write Ogg Vorbis (Debian package libsox-fmt-all)"
PICO=0
command -v pico2wave >/dev/null && PICO=1
RHVOICE=0
command -v RHVoice-test >/dev/null &&
  dpkg-query -W -f='${Status}' $RHVOICE_PACKAGE 2>/dev/null | grep -q 'install ok installed' && RHVOICE=1

hash=$({
  cat "$SELF" "$MANIFEST" "$LETTERS"
  espeak-ng --version
  sox --version
  echo "pico=$PICO rhvoice=$RHVOICE"
  ((PICO)) && dpkg-query -W -f='${Version}' libttspico-utils 2>/dev/null
  ((RHVOICE)) && dpkg-query -W -f='${Version}' rhvoice $RHVOICE_PACKAGE 2>/dev/null
  dpkg-query -W -f='${Version}' libvorbisenc2 2>/dev/null || true
  true
} | sha256sum | cut -d' ' -f1)

effects=$(effect_jobs)
voices=$(voice_jobs)
files=()
while IFS='|' read -r kind a _ c _; do
  if [[ $kind == F ]]; then files+=("$a.wav"); else files+=("$c.ogg"); fi
done <<<"$effects"$'\n'"$voices"

if [[ -f $OUTDIR/.stamp && $(<"$OUTDIR/.stamp") == "$hash" ]]; then
  complete=1
  for f in "${files[@]}"; do
    [[ -f $OUTDIR/$f ]] || {
      complete=0
      break
    }
  done
  ((complete)) && exit 0
fi

if [[ -e $OUTDIR && ! -f $OUTDIR/.stamp && -n $(ls -A "$OUTDIR" 2>/dev/null) ]]; then
  die "$OUTDIR holds files this script did not make; not replacing it"
fi
((PICO)) || echo "make_assets: pico2wave not found (Debian package libttspico-utils, non-free); Spanish, English and French are made with espeak-ng" >&2
((RHVOICE)) || echo "make_assets: RHVoice's Leticia-F123 not found (Debian packages rhvoice and $RHVOICE_PACKAGE, non-free); Portuguese is made with espeak-ng" >&2

start=$EPOCHREALTIME
jobs=$(nproc)
((jobs > 8)) && jobs=8
rm -rf "$OUTDIR".new.*
STAGE=$OUTDIR.new.$$
trap 'rm -rf "$STAGE"' EXIT
mkdir -p "$STAGE"

xargs -d '\n' -n 1 -P "$jobs" "$BASH" "$SELF" --run "$STAGE" <<<"$effects" || die "making the effect clips failed"
xargs -d '\n' -n 12 -P "$jobs" "$BASH" "$SELF" --run "$STAGE" <<<"$voices" || die "making the voice clips failed"
rm -rf "$STAGE/.work"

# Every clip must be there and hold sound (the voices were also measured as they were made).
for f in "${files[@]}"; do
  [[ -f $STAGE/$f ]] || die "clip ${f%.*} was not made"
done
while read -r size file; do
  ((size > 44)) || die "clip ${file#"$STAGE/"} is empty"
done < <(cd "$STAGE" && stat -c '%s %n' -- "${files[@]}")

# Which engine spoke each language, for the tests that listen to the clips.
for row in "${LANGS[@]}"; do
  IFS='|' read -r folder _ _ natural espeak _ <<<"$row"
  echo "$folder $(engine_of "$natural" "$espeak")"
done >"$STAGE/.voices"
echo "$hash" >"$STAGE/.stamp"
rm -rf "$OUTDIR"
mv "$STAGE" "$OUTDIR"
trap - EXIT
elapsed=$((${EPOCHREALTIME/[.,]/} - ${start/[.,]/}))
voicebytes=$(cd "$OUTDIR" && find . -name '*.ogg' -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
printf 'make_assets: %d clips in %s (%d.%d s; voices %d KB)\n' "${#files[@]}" "$OUTDIR" \
  $((elapsed / 1000000)) $((elapsed / 100000 % 10)) $((voicebytes / 1024))
