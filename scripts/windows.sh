#!/usr/bin/env bash
# Builds the Windows x86-64 game folder build/windows/ with Debian's mingw-w64: cirrolux.exe, its
# music library libcirrolux-music.dll, SDL's DLLs and the data files (made by our own tools, built
# natively with the release preset). The libraries come from Debian's source packages, built once
# into a cache outside the clone (scripts/windows-deps.sh). Copy the folder anywhere and start
# cirrolux.exe.
#
#   scripts/windows.sh          build build/windows/
#   scripts/windows.sh --test   build it, then run the test programs and the game under wine
set -euo pipefail
cd "$(dirname "$0")/.."
test=0
case "${1-}" in
  "") ;;
  --test) test=1 ;;
  *) echo "usage: scripts/windows.sh [--test]" >&2; exit 2 ;;
esac

./scripts/deps.sh
deps=$(./scripts/windows-deps.sh)
jobs=$(nproc)

# The data files, the splash picture and the window's icon, made by the native tools.
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset release
fi
cmake --build --preset release -j"$jobs" --target cirrolux-art-data cirrolux-icons \
  cirrolux_sound_data cirrolux_music_data

cmake --preset windows -DCIRROLUX_WINDOWS_DEPS="$deps" >/dev/null
cmake --build --preset windows -j"$jobs"
echo "built build/windows/"

[ "$test" -eq 1 ] || exit 0
# wine's own files live in the build tree; its background server is ended however the tests end.
export WINEPREFIX=$PWD/build/windows-build/wine WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
timeout 300 wineboot -i >build/windows-build/wineboot.log 2>&1
ctest --preset windows -j"$jobs"
