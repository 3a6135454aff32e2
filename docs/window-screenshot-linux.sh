#!/usr/bin/env bash
# Regenerates docs/window-linux.png, the README's picture of the Linux build: nuvex showing
# examples/all_components.json on an X display of its own (no window manager, so no frame).
#
#   docs/window-screenshot-linux.sh [build folder] [display number]   (default: build/linux, 132)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/linux}" && pwd)
display=${2:-132}
[ -x "$build/app/nuvex" ] || { echo "build nuvex first: cmake --build --preset linux" >&2; exit 1; }

export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
folder=$(mktemp -d)
nuvex=
trap '[ -n "$nuvex" ] && kill $nuvex 2>/dev/null; kill $xvfb 2>/dev/null || true; rm -rf "$folder"' EXIT
sleep 1

cp "$build/app/nuvex" "$folder/"
cp "$root/examples/all_components.json" "$folder/gui_definition.json"
(cd "$folder" && exec ./nuvex >/dev/null 2>&1) &
nuvex=$!
sleep 3  # start, build the panel, paint
# The window sits in the screen's top left corner on a black background, which trim removes.
import -window root -crop 800x900+0+0 +repage -trim +repage "$root/docs/window-linux.png"
echo "wrote docs/window-linux.png"
