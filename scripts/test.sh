#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test, then runs each fuzz target for a
# minute; exits non-zero when any test fails or a fuzz target finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev -j"$(nproc)"
./scripts/fuzz.sh 60
