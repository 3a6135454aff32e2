#!/usr/bin/env bash
# Regenerates docs/window-linux.png, the README's picture of the Linux build: nuvex showing
# examples/all_components.json on an X display of its own (no window manager, so no frame).
#
#   docs/window-screenshot-linux.sh [build folder] [display number] [example] [seconds] [picture]
#
# (defaults: build/linux, 132, all_components.json). With seconds, Enter presses the run button
# and the picture (default docs/run-output-linux.png) is taken that many seconds later, while
# the command runs: docs/window-screenshot-linux.sh build/linux 132 run_output.json 3
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/linux}" && pwd)
display=${2:-132}
example=${3:-all_components.json}
seconds=${4:-}
if [ -n "$seconds" ]; then picture=${5:-docs/run-output-linux.png}; else picture=${5:-docs/window-linux.png}; fi
[ -x "$build/app/nuvex" ] || { echo "build nuvex first: cmake --build --preset linux" >&2; exit 1; }

export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
folder=$(mktemp -d)
nuvex=
trap '[ -n "$nuvex" ] && kill $nuvex 2>/dev/null; kill $xvfb 2>/dev/null || true; rm -rf "$folder"' EXIT
sleep 1

cp "$build/app/nuvex" "$folder/"
cp "$root/examples/$example" "$folder/gui_definition.json"
(cd "$folder" && exec ./nuvex >/dev/null 2>&1) &
nuvex=$!
sleep 3  # start, build the panel, paint
# The window sits in the screen's top left corner on a black background, which trim removes.
if [ -n "$seconds" ]; then
    # Enter, to the window the X server shows, presses the window's run button.
    /usr/bin/python3 - "$DISPLAY" "$root/tests/window" <<'PRESS'
import sys
sys.path.insert(0, sys.argv[2])
import x11_windows
with x11_windows.Display(sys.argv[1]) as display:
    shown = [w for w in display.top_levels() if display.viewable(w)]
    display.keys(shown[-1], 0xFF0D)
PRESS
    sleep "$seconds"
fi
import -window root -crop 800x900+0+0 +repage -trim +repage "$root/$picture"
echo "wrote $picture"
