#!/usr/bin/env bash
# Runs a cross-built Windows program under wine for CTest: with a time limit (wine's background
# processes can outlive the program and hold its pipes), its output through files, and no window of
# wine's own. WINEPREFIX comes from the caller (scripts/windows.sh makes one inside the build).
#
#   tests/windows/wine.sh program.exe [arguments...]
set -uo pipefail
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
WINEDEBUG=-all timeout -k 5 "${CIRROLUX_WINE_TIMEOUT:-120}" wine "$@" >"$out" 2>"$err" </dev/null
code=$?
cat "$out"
cat "$err" >&2
exit "$code"
