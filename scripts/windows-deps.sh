#!/usr/bin/env bash
# Cross-builds the Windows game's libraries from Debian's own source packages: SDL2, SDL2_mixer
# (WAVE only: the game plays raw chunks and feeds the music hook itself), SDL2_image (its own PNG
# loader) and libopenmpt (static, every optional library off; it goes inside the music DLL).
# They land in a cache outside the clone, keyed by the source packages' Debian versions, so a
# machine builds them once; a warm cache is used as it stands. Prints the cache folder on stdout.
#
#   scripts/windows-deps.sh [--key]    # --key: print the folder without building anything
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# Bump when the recipe below changes, so that a cache built by an older recipe is not reused.
recipe=1
sources=(libsdl2 libsdl2-mixer libsdl2-image libopenmpt)

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# `apt-get source` needs a deb-src entry for the archive the binary packages come from.
ensure_deb_src() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' && return 0
  local list=/etc/apt/sources.list.d/debian.sources
  [ -f "$list" ] || { echo "no $list to take the archive from" >&2; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' "$list" |
    $SUDO tee /etc/apt/sources.list.d/cirrolux-deb-src.sources >/dev/null
  $SUDO apt-get update -q >&2
}

# The version `apt-get source` would fetch for a source package.
source_version() {
  apt-get source --print-uris "$1" 2>/dev/null | sed -n "s/^'[^']*\/$1_\([^']*\)\.dsc'.*/\1/p" |
    head -n1 | sed 's/%2[bB]/+/g; s/%3[aA]/:/g'
}

ensure_deb_src
key="r$recipe"
for s in "${sources[@]}"; do
  v=$(source_version "$s")
  [ -n "$v" ] || { echo "no source package $s" >&2; exit 1; }
  key+="_${s#lib}-$v"
done
cache=${XDG_CACHE_HOME:-$HOME/.cache}/cirrolux/windows-deps/$key
if [ "${1-}" = --key ] || [ -f "$cache/.complete" ]; then
  echo "$cache"
  exit 0
fi

host=x86_64-w64-mingw32
jobs=${CIRROLUX_JOBS:-2}
work=$(mktemp -d "${TMPDIR:-/tmp}/cirrolux-windows-deps.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
mkdir -p "$prefix"
# The DLLs carry the compiler's runtime inside, so the game folder needs no runtime DLL.
export LDFLAGS="-static-libgcc -static-libstdc++"
toolchain=$root/cmake/mingw-w64-x86_64.cmake
echo "Building the Windows libraries into $cache (once per machine)" >&2

(cd "$work" && apt-get source -q "${sources[@]}" >&2)
srcdir() { find "$work" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

cmake_lib() {
  local src=$1
  shift
  cmake -S "$src" -B "$src/build-win" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=ON "$@" >&2
  nice cmake --build "$src/build-win" -j"$jobs" >&2
  cmake --install "$src/build-win" >&2
}

cmake_lib "$(srcdir libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF
cmake_lib "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cmake_lib "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF

# libopenmpt: static only (a shared build compiles every file twice), no optional library.
(
  cd "$(srcdir libopenmpt)"
  ./configure -q --host=$host --prefix="$prefix" --disable-shared --enable-static \
    --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc \
    --without-zlib --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile \
    --without-pulseaudio --without-portaudio --without-portaudiocpp --without-sndfile \
    --without-flac CC=$host-gcc-posix CXX=$host-g++-posix >&2
  nice make -j"$jobs" >&2
  make install >&2
)

rm -rf "$cache"
mkdir -p "$(dirname "$cache")"
cp -a "$prefix" "$cache"
touch "$cache/.complete"
echo "$cache"
