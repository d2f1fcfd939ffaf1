#!/usr/bin/env bash
# The Debian package as a distribution takes it: scripts/package.sh --twice builds it from nothing
# twice (the same source must give the same bytes) and checks it with desktop-file-validate,
# appstreamcli and lintian. Its Installed-Size must be what its files take, counted as
# dpkg-gencontrol counts. First, the comparison of two packages names what differs.
set -euo pipefail
cd "$(dirname "$0")/../.."
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Two small packages from trees that differ as `change` says, all times the same.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
small_package() {
  local name=$1 change=$2 tree="$scratch/$1"
  mkdir -p "$tree/DEBIAN" "$tree/usr/share/small"
  printf 'Package: small\nVersion: 1\nArchitecture: all\nMaintainer: A <a@example.org>\nDescription: small\n' \
    >"$tree/DEBIAN/control"
  echo kept >"$tree/usr/share/small/kept"
  echo changed >"$tree/usr/share/small/changed"
  find "$tree" -exec touch -h -d @1700000000 {} +
  case $change in
    bytes) echo other >"$tree/usr/share/small/changed" && touch -d @1700000000 "$tree/usr/share/small/changed" ;;
    # an hour before: dpkg-deb brings later times down to SOURCE_DATE_EPOCH
    time) touch -d @1699996400 "$tree/usr/share/small/kept" ;;
  esac
  SOURCE_DATE_EPOCH=1700000000 dpkg-deb --root-owner-group --build "$tree" "$scratch/$name.deb" >/dev/null
}
small_package first none
small_package same none
small_package bytes bytes
small_package time time
compare() { ./scripts/compare-packages.sh "$scratch/first.deb" "$scratch/$1.deb" 2>"$scratch/report"; }
compare same || fail "two packages of the same bytes compared as different: $(cat "$scratch/report")"
if compare bytes; then
  fail "packages with a changed file compared as the same"
elif ! grep -qx "differs: usr/share/small/changed" "$scratch/report" ||
  grep -q "differs: usr/share/small/kept" "$scratch/report"; then
  fail "the report does not name the one changed file: $(cat "$scratch/report")"
fi
if compare time; then
  fail "packages with a changed time stamp compared as the same"
elif ! grep -q "^> .* ./usr/share/small/kept$" "$scratch/report" ||
  grep -q "^differs: " "$scratch/report"; then
  fail "the report does not show the changed time stamp: $(cat "$scratch/report")"
fi

./scripts/package.sh --twice || fail "scripts/package.sh --twice"

debs=(build/package/cirrolux_*.deb)
deb=${debs[0]}
# dpkg-gencontrol's count: every regular file its size rounded up to whole KiB, anything else 1.
expected=$(dpkg-deb --contents "$deb" |
  awk 'substr($1, 1, 1) == "-" { kib += int(($3 + 1023) / 1024); next } { kib += 1 } END { print kib }')
stated=$(dpkg-deb --field "$deb" Installed-Size)
echo "Installed-Size: $stated KiB; the files take $expected KiB"
[ "$stated" = "$expected" ] || fail "Installed-Size is $stated KiB, the files take $expected KiB"

[ "$failures" -eq 0 ] || exit 1
