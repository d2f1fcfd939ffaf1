#!/usr/bin/env bash
# Builds everything with the sanitizers on, checks the code's layout and names (docs/style.md),
# runs each fuzz target for a minute, then runs every test; exits non-zero when the style check,
# a fuzz target or any test fails. The tests come last so that their summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset dev
cmake --build --preset dev
./scripts/check-style.sh
./scripts/fuzz.sh 60
ctest --preset dev -j"$(nproc)"
