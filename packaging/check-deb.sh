#!/usr/bin/env bash
# Packs a build as a .deb, unpacks it with dpkg -x into a clean folder and plays from there, as a
# fresh user: bombo --version and a headless 10-ball game, which must find every clip. Then lintian
# reads the package; an error or a warning fails.
#
#   packaging/check-deb.sh BUILDDIR
set -euo pipefail

die() {
  echo "check-deb: $*" >&2
  exit 1
}

(($# == 1)) || die "usage: check-deb.sh BUILDDIR"
build=$(readlink -f "$1")
[[ -f $build/CPackConfig.cmake ]] || die "no $build/CPackConfig.cmake: configure the build first"
for tool in cpack dpkg-deb lintian; do
  command -v $tool >/dev/null || die "$tool not found (tools/bootstrap.sh installs it)"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/pack" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log" >&2
  die "cpack failed"
}
deb=$(echo "$work"/pack/*.deb)
[[ -f $deb ]] || die "cpack made no .deb"
echo "check-deb: $(basename "$deb"), $(($(stat -c %s "$deb") / 1024)) KB"
echo "check-deb: depends on $(dpkg-deb -f "$deb" Depends)"

mkdir -p "$work/root" "$work/home" "$work/elsewhere"
dpkg -x "$deb" "$work/root"
bombo=$work/root/usr/games/bombo
[[ -x $bombo ]] || die "the package holds no usr/games/bombo"
# A user of its own and a folder with nothing of the game in it: the program finds its files
# from where it lies.
run() { (cd "$work/elsewhere" && env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$bombo" "$@"); }
version=$(run --version) || die "bombo --version failed"
echo "check-deb: $version"
run --headless --demo 10 >"$work/demo.txt" 2>"$work/demo.err" || {
  cat "$work/demo.txt" "$work/demo.err" >&2
  die "bombo --headless --demo 10 failed from the unpacked package"
}
if grep -q "sound clip" "$work/demo.err"; then
  cat "$work/demo.err" >&2
  die "the unpacked program misses its clips"
fi
grep -q "^drawn 10 of 10, escaped 0" "$work/demo.txt" || die "the demo did not draw its 10 balls: $(tail -1 "$work/demo.txt")"
echo "check-deb: $(tail -1 "$work/demo.txt")"

# As root lintian says it would rather not be; that line is no finding.
status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.txt" 2>&1 || status=$?
grep -v "running with root privileges" "$work/lintian.txt" || true
((status == 0)) || die "lintian found errors or warnings in $(basename "$deb") (status $status)"
echo "check-deb: lintian finds no error or warning"
