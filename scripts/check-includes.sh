#!/usr/bin/env bash
# Fails when an include of the project runs against the layers (docs/architecture.md): each folder
# may include its own headers and those of the folders below it, never one above. Quick enough to
# run with the layout check.
set -euo pipefail
cd "$(dirname "$0")/.."

# What each folder may include besides itself. platform/ is split: its interfaces and formats
# ("platform") are below everything; the SDL services and the music library sit below the desktop's
# glue ui/, and the browser's services platform/web below the page's glue web_ui/.
allowed() {
  case "$1" in
    platform) echo "platform" ;;
    platform/formats) echo "platform" ;;
    platform/music) echo "platform" ;;
    platform/sdl) echo "platform platform/music" ;;
    platform/web) echo "platform" ;;
    game) echo "platform" ;;
    input | render) echo "game platform" ;;
    session) echo "input render game platform" ;;
    ui) echo "session input render game platform platform/sdl" ;;
    web_ui) echo "session input render game platform platform/web" ;;
    app) echo "ui web_ui session input render game platform platform/sdl platform/web platform/music" ;;
    tools) echo "game platform platform/sdl" ;;
    # Tests and benchmarks may reach every layer, never the other way round.
    tests | bench) echo "*" ;;
    *) echo "?" ;;
  esac
}

# The layer a path belongs to: platform's implementations count as their own layer.
layer_of() {
  case "$1" in
    platform/sdl/* | platform/web/* | platform/music/*) echo "${1%/*}" | cut -d/ -f1,2 ;;
    platform/formats/*) echo "platform" ;;
    *) echo "${1%%/*}" ;;
  esac
}

status=0
while IFS= read -r -d '' file; do
  from=$(layer_of "$file")
  may=$(allowed "$from")
  [ "$may" = "*" ] && continue
  while IFS= read -r target; do
    to=$(layer_of "$target")
    [ "$to" = "$from" ] && continue
    case " $may " in *" $to "*) continue ;; esac
    echo "$file includes $target: $from may include only: $may"
    status=1
  done < <(sed -n 's/^#include "\([a-z_]*\/[^"]*\)".*/\1/p' "$file")
done < <(git ls-files -z '*.cpp' '*.h' | grep -zv '^tests/\|^bench/')
[ $status -eq 0 ] || echo "check-includes: the includes above run against the layers (docs/architecture.md)"
exit $status
