#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test; exits non-zero when any fails.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev -j"$(nproc)"
