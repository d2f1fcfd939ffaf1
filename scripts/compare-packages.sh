#!/usr/bin/env bash
# Compares two Debian packages byte by byte. Exits 0 when they are the same bytes; otherwise names
# what differs on stderr (the listings of their members, with names, modes, owners, sizes and
# times, then every member whose bytes differ, control files included) and exits 1.
#
#   scripts/compare-packages.sh FIRST.deb SECOND.deb
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: scripts/compare-packages.sh FIRST.deb SECOND.deb" >&2
  exit 2
fi
first=$1
second=$2
cmp -s "$first" "$second" && exit 0

{
  echo "$first and $second differ"
  a=$(mktemp -d)
  b=$(mktemp -d)
  trap 'rm -rf "$a" "$b"' EXIT
  named=false
  if ! listing=$(diff <(dpkg-deb --contents "$first") <(dpkg-deb --contents "$second")); then
    echo "their listings differ:"
    echo "$listing"
    named=true
  fi
  dpkg-deb --raw-extract "$first" "$a"
  dpkg-deb --raw-extract "$second" "$b"
  while read -r member; do
    if [ -f "$b/$member" ] && ! cmp -s "$a/$member" "$b/$member"; then
      echo "differs: ${member#./}"
      named=true
    fi
  done < <(cd "$a" && find . -type f | sort)
  if ! $named; then
    echo "every member is the same: the archives differ in their headers or compression"
  fi
} >&2
exit 1
