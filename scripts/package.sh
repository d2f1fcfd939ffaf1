#!/usr/bin/env bash
# Builds the Debian package build/package/cirrolux_<version>_<architecture>.deb: a release build
# with the compiler and linker flags Debian builds its own packages with (hardening included),
# packed by CPack with its dependencies worked out by dpkg-shlibdeps and its binaries stripped.
# Then checks the package's desktop entry (desktop-file-validate), its metadata (appstreamcli) and
# the whole package (lintian). Exits non-zero when the build fails or a check finds a fault.
#
# Then builds the page (scripts/web.sh) and zips its folder into
# build/package/cirrolux-web-<version>.zip, ready to upload to any static web host.
#
#   scripts/package.sh
#   sudo apt-get install ./build/package/cirrolux_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh

# The release's own time stands for every time stamp in the package, so that the same source
# gives the same bytes.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l dist/changelog -STimestamp)
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
# dpkg's optimisation stands: the Release type would append its own -O3 after it.
cmake --preset package \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
cmake --build --preset package
rm -f build/package/cirrolux_*.deb
cpack --preset package
debs=(build/package/cirrolux_*.deb)
deb=${debs[0]}

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb --extract "$deb" "$contents"
echo "desktop-file-validate:"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
echo "appstreamcli validate:"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
# What lintian still reports, and why it stays, is in docs/install.md.
echo "lintian:"
lintian --fail-on error,warning --display-info "$deb"
echo "built $deb"

# The game in a page: the folder build/web/ as it is, every file at the top of the zip.
./scripts/web.sh
version=$(sed -n 's/^project(Cirrolux VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip="$PWD/build/package/cirrolux-web-$version.zip"
rm -f "$zip"
(cd build/web && python3 -m zipfile -c "$zip" *)
echo "built $zip"
