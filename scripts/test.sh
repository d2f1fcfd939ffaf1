#!/usr/bin/env bash
# Builds everything with the sanitizers on, checks the code's layout and names (docs/style.md),
# runs each fuzz target for a minute, builds the browser page (scripts/web.sh) and runs its tests:
# the libraries' tests built with em++ under node and the page in headless Chromium. Then runs
# every desktop test; exits non-zero when the style check, a fuzz target or any test fails. The
# desktop tests come last so that their summary closes the output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset dev
cmake --build --preset dev
./scripts/check-style.sh
./scripts/fuzz.sh 60

# A failing browser step is remembered, and the desktop tests still run.
failed=()
step() { "$@" || failed+=("$*"); }
step ./scripts/web.sh
step cmake --preset web-tests
step cmake --build --preset web-tests
step ctest --preset web-tests -j"$(nproc)"
step node --test --test-reporter=spec tests/web/

[ ${#failed[@]} -eq 0 ] || printf 'Failed in the browser build: %s\n' "${failed[@]}" >&2

ctest --preset dev -j"$(nproc)"
[ ${#failed[@]} -eq 0 ]
