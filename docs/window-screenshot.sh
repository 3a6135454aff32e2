#!/usr/bin/env bash
# Regenerates docs/window-windows.png, the README's picture: nuvex.exe under Wine showing
# examples/all_components.json, in a Wine virtual desktop (which draws the window's frame and
# title bar, as no window manager runs on Xvfb), on an X display and Wine prefix of its own.
#
#   docs/window-screenshot.sh [build folder] [display number] [example] [seconds] [picture]
#
# (defaults: build/windows, 131, all_components.json). With seconds, Enter presses the run
# button and the picture (default docs/run-output-windows.png) is taken that many seconds later,
# while the command runs: docs/window-screenshot.sh build/windows 131 run_output.json 3
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
display=${2:-131}
example=${3:-all_components.json}
seconds=${4:-}
if [ -n "$seconds" ]; then picture=${5:-docs/run-output-windows.png}; else picture=${5:-docs/window-windows.png}; fi
[ -f "$build/app/nuvex.exe" ] || { echo "build nuvex first: cmake --build --preset windows" >&2; exit 1; }

export WINEPREFIX="$build/screenshot-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
folder=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$folder"' EXIT
sleep 1
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi

cp "$build/app/nuvex.exe" "$folder/"
cp "$root/examples/$example" "$folder/gui_definition.json"
(cd "$folder" && wine explorer /desktop=nuvex,800x700 nuvex.exe >/dev/null 2>&1 &)
sleep 6  # start, build the panel, paint
# The window sits in the desktop's top left corner on a plain background, which trim removes.
if [ -n "$seconds" ]; then
    # Enter, to the window Wine's desktop shows, presses the window's run button.
    /usr/bin/python3 - "$DISPLAY" "$root/tests/window" <<'PRESS'
import sys
sys.path.insert(0, sys.argv[2])
import x11_windows
with x11_windows.Display(sys.argv[1]) as display:
    shown = [w for w in display.top_levels() if display.viewable(w)]
    # A click on the title bar first makes nuvex's window the desktop's active one.
    display.click(60, 10)
    display.keys(shown[-1], 0xFF0D)
PRESS
    sleep "$seconds"
fi
import -window root -crop 800x700+0+0 +repage -trim +repage "$root/$picture"
echo "wrote $picture"
