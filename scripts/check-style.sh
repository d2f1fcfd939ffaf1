#!/usr/bin/env bash
# Fails when the code does not follow docs/style.md: the direction of its includes
# (scripts/check-includes.sh, docs/architecture.md), its layout (clang-format, .clang-format) and
# its names and clang-tidy's other findings (.clang-tidy). clang-tidy reads the dev build's compile
# commands, so the dev preset must have been configured first.
#
#   scripts/check-style.sh            all
#   scripts/check-style.sh --layout   the layout only, in a second
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/check-includes.sh
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "check-style: the layout above differs from .clang-format; scripts/format.sh puts it right"
  exit 1
fi
[ "${1:-}" = "--layout" ] && exit 0

# Every source the dev build compiles, with the headers of the project they include; the fuzz
# targets build in their own preset, and the music library's C interface keeps C's names.
mapfile -t sources < <(git ls-files '*.cpp' | grep -v '^tests/fuzz/')
if ! run-clang-tidy -p build/dev -quiet -j "$(nproc)" \
    -header-filter="^$(pwd)/(app|bench|game|input|platform|render|session|tests|tools|ui|web_ui)/" \
    "${sources[@]}" > build/dev/check-style.log 2>&1; then
  grep -E 'warning|error' build/dev/check-style.log | grep -v '^[0-9]* warnings' | sort -u | head -50
  echo "check-style: clang-tidy's findings above, see docs/style.md (full log: build/dev/check-style.log)"
  exit 1
fi
echo "check-style: layout, names and clang-tidy's checks as docs/style.md says"
