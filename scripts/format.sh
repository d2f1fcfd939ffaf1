#!/usr/bin/env bash
# Lays out every C++ file of the project as .clang-format says (docs/style.md).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
