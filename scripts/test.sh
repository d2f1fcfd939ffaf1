#!/usr/bin/env bash
# Builds everything with the sanitizers on, runs each fuzz target for a minute, then runs every
# test; exits non-zero when a fuzz target finds a fault or any test fails. The tests come last so
# that their summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset dev
cmake --build --preset dev
./scripts/fuzz.sh 60
ctest --preset dev -j"$(nproc)"
