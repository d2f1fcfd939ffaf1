#!/usr/bin/env bash
# Builds everything with the sanitizers on and checks the code's layout, names and clang-tidy's
# findings (docs/style.md); builds everything again as a release with warnings as errors and runs
# its unit tests; runs each fuzz target for a minute, builds the browser page (scripts/web.sh) and
# runs its tests: the libraries' tests built with em++ under node and the page in headless
# Chromium; builds the Windows game (scripts/windows.sh) and runs its tests under wine. Then runs
# every desktop test; exits non-zero when the style check, the release build,
# a fuzz target or any test fails. The desktop tests come last so that their summary closes the
# output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset dev
cmake --build --preset dev
./scripts/check-style.sh
# The optimiser warns of what a debug build cannot see (a value maybe used uninitialised, a write
# past a buffer): the release build with warnings as errors, and its unit tests.
cmake --preset release-check
cmake --build --preset release-check
ctest --preset release-check -j"$(nproc)"
./scripts/fuzz.sh 60

# A failing browser step is remembered, and the desktop tests still run.
failed=()
step() { "$@" || failed+=("$*"); }
step ./scripts/web.sh
step cmake --preset web-tests
step cmake --build --preset web-tests
step ctest --preset web-tests -j"$(nproc)"
step node --test --test-reporter=spec tests/web/
# The page's tests again in headless Firefox ESR, after Chromium: what only Chromium can drive is
# skipped there, with its reason.
step env CIRROLUX_BROWSER=firefox node --test --test-reporter=spec tests/web/
# The Windows game folder and its test programs under wine; the game itself is played under wine
# by the desktop tests below (wine_game_test).
step ./scripts/windows.sh --test

[ ${#failed[@]} -eq 0 ] || printf 'Failed in the browser or Windows build: %s\n' "${failed[@]}" >&2

ctest --preset dev -j"$(nproc)"
[ ${#failed[@]} -eq 0 ]
