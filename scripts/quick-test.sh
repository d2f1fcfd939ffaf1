#!/usr/bin/env bash
# The inner loop while working on the game: builds what changed (sanitizers on, as in the full
# test command) and runs the unit and integration tests. Installs nothing, fuzzes nothing and
# starts no X server; scripts/test.sh stays the command that must pass.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/dev/CMakeCache.txt ] || cmake --preset dev
cmake --build --preset dev -j"$(nproc)"
ctest --preset quick -j"$(nproc)"
