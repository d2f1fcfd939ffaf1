#!/usr/bin/env bash
# Builds the Debian package build/package/cirrolux_<version>_<architecture>.deb: a release build
# with the compiler and linker flags Debian builds its own packages with (hardening included),
# packed by CPack with its dependencies worked out by dpkg-shlibdeps and its binaries stripped.
# Then checks the package's desktop entry (desktop-file-validate), its metadata (appstreamcli) and
# the whole package (lintian). Exits non-zero when the build fails or a check finds a fault.
#
# With --twice, both builds start from nothing: build/package is removed first, and the package
# is built a second time in a temporary folder; the two must be the same bytes, or the script
# names the members that differ and fails.
#
# Then builds the page (scripts/web.sh) and zips its folder into
# build/package/cirrolux-web-<version>.zip, ready to upload to any static web host; and builds the
# Windows game folder (scripts/windows.sh) and zips it into build/package/cirrolux-windows-<version>.zip.
#
#   scripts/package.sh [--twice]
#   sudo apt-get install ./build/package/cirrolux_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
twice=false
case "${1-}" in
  "") ;;
  --twice) twice=true ;;
  *) echo "usage: scripts/package.sh [--twice]" >&2; exit 2 ;;
esac
./scripts/deps.sh

# The release's own time stands for every time stamp in the package, so that the same source
# gives the same bytes.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l dist/changelog -STimestamp)
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)

# CPack counts a link as the file it points to, so the links to the data files would count those
# twice in Installed-Size. The field is set again as dpkg-gencontrol counts: every regular file its
# size rounded up to whole KiB, every other entry (folders, links) 1 KiB.
set_installed_size() {
  local deb=$1 tree kib
  tree=$(mktemp -d)
  dpkg-deb --raw-extract "$deb" "$tree"
  kib=$(cd "$tree" && find . -path ./DEBIAN -prune -o -printf '%y %s\n' |
    awk '$1 == "f" { kib += int(($2 + 1023) / 1024); next } { kib += 1 } END { print kib }')
  sed -i "s/^Installed-Size: .*/Installed-Size: $kib/" "$tree/DEBIAN/control"
  dpkg-deb --root-owner-group -Zgzip --build "$tree" "$deb" >/dev/null
  rm -rf "$tree"
}

# Builds the package in the binary folder $1; leaves its path in $deb.
build_deb() {
  local dir=$1 debs mapped
  [[ $dir = /* ]] || dir=$PWD/$dir
  # dpkg maps the source folder to `.`; the binary folder (the folder of every compiler run, and
  # of the generated sources) gets one name wherever it is, or the binaries' build ids, taken
  # over the debugging information before stripping, would differ with it.
  mapped="-ffile-prefix-map=$dir=./build"
  # dpkg's optimisation stands: the Release type would append its own -O3 after it.
  cmake --preset package -B "$dir" \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags $mapped" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags $mapped" \
    -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
  cmake --build "$dir"
  rm -f "$dir"/cirrolux_*.deb
  (cd "$dir" && cpack -G DEB)
  debs=("$dir"/cirrolux_*.deb)
  deb=${debs[0]}
  set_installed_size "$deb"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if $twice; then
  rm -rf build/package
fi
build_deb build/package
first=$deb

contents="$scratch/contents"
dpkg-deb --extract "$first" "$contents"
echo "desktop-file-validate:"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
echo "appstreamcli validate:"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
# What lintian still reports, and why it stays, is in docs/install.md.
echo "lintian:"
lintian --fail-on error,warning --display-info "$first"
echo "built $first"

if $twice; then
  build_deb "$scratch/again"
  if ! ./scripts/compare-packages.sh "$first" "$deb"; then
    echo "not reproducible: a second build from the same source gives other bytes" >&2
    exit 1
  fi
  echo "reproducible: a second build from nothing gave the same bytes"
fi

# The game in a page: the folder build/web/ as it is, every file at the top of the zip.
./scripts/web.sh
version=$(sed -n 's/^project(Cirrolux VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip="$PWD/build/package/cirrolux-web-$version.zip"
rm -f "$zip"
(cd build/web && python3 -m zipfile -c "$zip" *)
echo "built $zip"

# The Windows game: the folder build/windows/ as it is, every file at the top of the zip.
./scripts/windows.sh
zip="$PWD/build/package/cirrolux-windows-$version.zip"
rm -f "$zip"
(cd build/windows && python3 -m zipfile -c "$zip" *)
echo "built $zip"
