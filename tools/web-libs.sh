#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_mixer, Bullet, SQLite, libharu) with emscripten
# from Debian's source packages, once: the result is cached outside the checkout, keyed by the
# packages' versions, the compiler's and this script's, and reused while none of them changes.
# Prints the prefix that holds include/ and lib/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

packages=(libsdl2 libsdl2-mixer bullet sqlite3 libharu)
cache_root="${BOMBO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bombo/web-libs}"
jobs=$(nproc)

# apt-get source needs source entries for the same mirrors and suites as the binary ones.
sources_file=/etc/apt/sources.list.d/bombo-web-src.sources
version_of() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'; }
if [ -z "$(version_of libsdl2)" ]; then
  echo "web-libs: enabling source packages in $sources_file" >&2
  entries=$({
    awk -v RS= '/(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:/ {
        out = ""; n = split($0, l, "\n")
        for (i = 1; i <= n; i++) if (l[i] ~ /^(URIs|Suites|Components|Signed-By):/) out = out l[i] "\n"
        printf "Types: deb-src\n%s\n", out
      }' /etc/apt/sources.list.d/*.sources 2>/dev/null
    awk '$1 == "deb" { sub(/^deb/, "deb-src"); print }' /etc/apt/sources.list 2>/dev/null
  } || true)
  printf '%s\n' "$entries" | $sudo tee "$sources_file" >/dev/null
  $sudo apt-get update -qq
fi

key=$({
  for p in "${packages[@]}"; do echo "$p $(version_of "$p")"; done
  emcc --version | head -1
  sha256sum <"$here/web-libs.sh"
} | sha256sum | cut -c1-16)
prefix="$cache_root/$key"
if [ -f "$prefix/.done" ]; then
  echo "$prefix"
  exit 0
fi

echo "web-libs: building ${packages[*]} for the browser into $prefix (once)" >&2
rm -rf "$prefix"
work="$prefix/build"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
cd "$work"
# Only the upstream tarballs are built; a packaging file the mirror lacks does not matter.
apt-get source -qq --download-only "${packages[@]}" >sources.log 2>&1 || true
for p in "${packages[@]}"; do
  compgen -G "${p}_*.orig.tar.*" >/dev/null ||
    { tail -5 sources.log >&2; echo "web-libs: apt-get source $p brought no source tarball" >&2; exit 1; }
done
for f in *.orig.tar.*; do
  case "$f" in *orig-*) continue ;; esac
  tar xf "$f"
done

cmake_lib() { # source-dir build-dir cmake-args...
  local src=$1 bld=$2
  shift 2
  emcmake cmake -S "$src" -B "$bld" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$bld.log" 2>&1 ||
    { tail -30 "$bld.log" >&2; exit 1; }
  cmake --build "$bld" -j"$jobs" >>"$bld.log" 2>&1 || { tail -30 "$bld.log" >&2; exit 1; }
  cmake --install "$bld" >>"$bld.log" 2>&1 || { tail -30 "$bld.log" >&2; exit 1; }
}

echo "web-libs: SDL2" >&2
cmake_lib SDL2-*/ sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
echo "web-libs: SDL2_mixer" >&2
cmake_lib SDL2_mixer-*/ sdl2-mixer -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF
echo "web-libs: Bullet" >&2
cmake_lib bullet3-*/ bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON

# The printable cards need no compression or pictures: libharu builds without zlib and libpng.
echo "web-libs: libharu" >&2
cmake_lib libharu-*/ libharu -DLIBHPDF_SHARED=OFF -DLIBHPDF_STATIC=ON -DLIBHPDF_EXAMPLES=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON -DCMAKE_DISABLE_FIND_PACKAGE_PNG=ON -DMATH_LIB=m

# SQLite's tree makes its one-file amalgamation with native tools, which emcc then compiles.
echo "web-libs: SQLite" >&2
mkdir -p sqlite
(cd sqlite && ../sqlite3-*/configure --disable-tcl >configure.log 2>&1 && make -j"$jobs" sqlite3.c >make.log 2>&1) ||
  { tail -30 sqlite/*.log >&2; exit 1; }
emcc -O2 -c sqlite/sqlite3.c -o sqlite/sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0
emar rcs "$prefix/lib/libsqlite3.a" sqlite/sqlite3.o
cp sqlite/sqlite3.h "$prefix/include/"

# Only what the game links stays.
rm -rf "$work" "$prefix/if"
touch "$prefix/.done"
echo "$prefix"
