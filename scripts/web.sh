#!/usr/bin/env bash
# Builds the game for the browser into build/web/: the page, cirrolux.js and cirrolux.wasm, the
# data files (made by our own tools, built natively with the release preset), and the music player
# (the npm package chiptune3, installed from the committed lock file). Nothing in the folder is
# fetched from another host at run time.
#
#   scripts/web.sh                 build build/web/
#   scripts/web.sh --serve [port]  build, then serve build/web/ on 127.0.0.1 (default port 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=1
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then
        port=$2
        shift
      fi
      ;;
    *)
      echo "usage: scripts/web.sh [--serve [port]]" >&2
      exit 2
      ;;
  esac
  shift
done

# The Debian packages, from the one list (emscripten, libstb-dev and chromium among them).
./scripts/deps.sh
for tool in em++ emcmake node npm; do
  if ! command -v "$tool" >/dev/null; then
    echo "scripts/web.sh: $tool is missing; install Debian's emscripten, nodejs and npm" >&2
    exit 1
  fi
done
# The npm packages, exactly as locked: the music player and the browser tests' driver.
if [ ! -f node_modules/chiptune3/chiptune3.js ] || [ package-lock.json -nt node_modules ]; then
  npm ci --no-audit --no-fund
fi

jobs=$(nproc)
# The data files, the splash picture and the page's icons, made by the native tools.
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset release
fi
cmake --build --preset release -j"$jobs" --target cirrolux-art-data cirrolux-page-icons \
  cirrolux_sound_data cirrolux_music_data

# The game for the page. Debian's emscripten needs its own copy of node's acorn from -O1 up.
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/web-build/CMakeCache.txt ]; then
  cmake --preset web
fi
cmake --build --preset web -j"$jobs"
echo "built build/web/"

if [ "$serve" -eq 1 ]; then
  echo "serving build/web/ at http://127.0.0.1:$port/ (Ctrl+C ends)"
  exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
fi
