#!/usr/bin/env bash
# Regenerates docs/window-windows.png, the README's picture: nuvex.exe under Wine showing
# examples/all_components.json, in a Wine virtual desktop (which draws the window's frame and
# title bar, as no window manager runs on Xvfb), on an X display and Wine prefix of its own.
#
#   docs/window-screenshot.sh [build folder] [display number]   (default: build/windows, 131)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
display=${2:-131}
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
cp "$root/examples/all_components.json" "$folder/gui_definition.json"
(cd "$folder" && wine explorer /desktop=nuvex,800x700 nuvex.exe >/dev/null 2>&1 &)
sleep 6  # start, build the panel, paint
# The window sits in the desktop's top left corner on a plain background, which trim removes.
import -window root -crop 800x700+0+0 +repage -trim +repage "$root/docs/window-windows.png"
echo "wrote docs/window-windows.png"
