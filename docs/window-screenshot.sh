#!/usr/bin/env bash
# Regenerates docs/window-windows.png, the README's picture: nuvex.exe under Wine showing
# examples/all_components.json, in a Wine virtual desktop (which draws the window's frame and
# title bar, as no window manager runs on Xvfb), on an X display and Wine prefix of its own.
#
#   docs/window-screenshot.sh [build folder] [display number] [example] [seconds] [picture]
#
# (defaults: build/windows, the first free display, all_components.json). With seconds, Enter
# presses the run button and the picture (default docs/run-output-windows.png) is taken that many
# seconds later, while the command runs: docs/window-screenshot.sh "" "" run_output.json 3
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib.sh"
build=$(cd "${1:-$root/build/windows}" && pwd)
display=${2:-}
example=${3:-all_components.json}
seconds=${4:-}
if [ -n "$seconds" ]; then picture=${5:-docs/run-output-windows.png}; else picture=${5:-docs/window-windows.png}; fi
[ -f "$build/app/nuvex.exe" ] || { echo "build nuvex first: cmake --build --preset windows" >&2; exit 1; }

nuvex_start_display "$display"
folder=$(mktemp -d)
nuvex_on_exit rm -rf "$folder"
nuvex_wine_prefix "$build/screenshot-prefix"
nuvex_on_exit wineserver -k

cp "$build/app/nuvex.exe" "$folder/"
cp "$root/examples/$example" "$folder/gui_definition.json"
(cd "$folder" && wine explorer /desktop=nuvex,800x700 nuvex.exe >/dev/null 2>&1 &)
sleep 6  # start, build the panel, paint
# The window sits in the desktop's top left corner on a plain background, which trim removes.
if [ -n "$seconds" ]; then
    # A click on the title bar first makes nuvex's window the desktop's active one.
    nuvex_press_enter 60 10
    sleep "$seconds"
fi
import -window root -crop 800x700+0+0 +repage -trim +repage "$root/$picture"
echo "wrote $picture"
