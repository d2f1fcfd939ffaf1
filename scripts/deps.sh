#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing Cirrolux need.
# Both top-level commands call this; the package list lives here and nowhere else.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # the style check (docs/style.md)
  clang-format clang-tidy
  # game and tool libraries
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libopenmpt-dev libcairo2-dev libpng-dev
  fonts-dejavu-core
  # tests
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils xfonts-base openbox imagemagick libxmp-dev xdg-user-dirs
  # the browser build (scripts/web.sh), its unit tests under node and its tests in Chromium and
  # Firefox
  emscripten libstb-dev nodejs chromium firefox-esr
  # the Windows build (scripts/windows.sh), cross-built, and its tests under wine
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 dpkg-dev
  # the Debian package (scripts/package.sh) and its checks
  dpkg-dev file lintian desktop-file-utils appstream
)
# npm (for `npm ci`): Debian's package, unless the installed node brings its own.
command -v npm >/dev/null || PACKAGES+=(npm)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
