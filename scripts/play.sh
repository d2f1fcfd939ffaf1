#!/usr/bin/env bash
# Builds the game and starts it from its own folder, build/game/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset release
cmake --build --preset release
cd build/game
exec ./cirrolux
