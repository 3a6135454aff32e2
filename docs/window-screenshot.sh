#!/usr/bin/env bash
# Regenerates docs/window-windows.png, the README's picture: nuvex.exe under Wine showing
# examples/all_components.json, in a Wine virtual desktop (which draws the window's frame and
# title bar, as no window manager runs on Xvfb), on an X display and Wine prefix of its own.
# With --linux (docs/window-screenshot-linux.sh), docs/window-linux.png: the Linux build's nuvex,
# with no frame, as nothing draws one.
#
#   docs/window-screenshot.sh [--linux] [build folder] [display number] [example] [seconds] [picture]
#
# (defaults: build/windows or build/linux, the first free display, all_components.json). With
# seconds, Enter presses the run button and the picture (default docs/run-output-windows.png or
# docs/run-output-linux.png) is taken that many seconds later, while the command runs:
# docs/window-screenshot.sh "" "" run_output.json 3
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib.sh"
platform=windows
if [ "${1:-}" = "--linux" ]; then
    platform=linux
    shift
fi
build=$(cd "${1:-$root/build/$platform}" && pwd)
display=${2:-}
example=${3:-all_components.json}
seconds=${4:-}
if [ -n "$seconds" ]; then picture=${5:-docs/run-output-$platform.png}; else picture=${5:-docs/window-$platform.png}; fi
program=$build/app/nuvex
[ "$platform" = linux ] || program=$program.exe
[ -f "$program" ] || { echo "build nuvex first: cmake --build --preset $platform" >&2; exit 1; }

nuvex_start_display "$display"
folder=$(mktemp -d)
nuvex_on_exit rm -rf "$folder"
cp "$program" "$folder/"
cp "$root/examples/$example" "$folder/gui_definition.json"

# The window sits in the screen's (or the desktop's) top left corner on a plain background,
# which trim removes.
if [ "$platform" = linux ]; then
    (cd "$folder" && exec ./nuvex >/dev/null 2>&1) &
    nuvex_on_exit kill $!
    sleep 3  # start, build the panel, paint
    crop=800x900
    click=()
else
    nuvex_wine_prefix "$build/screenshot-prefix"
    nuvex_on_exit wineserver -k
    (cd "$folder" && wine explorer /desktop=nuvex,800x700 nuvex.exe >/dev/null 2>&1 &)
    sleep 6  # start, build the panel, paint
    crop=800x700
    # A click on the title bar first makes nuvex's window the desktop's active one.
    click=(60 10)
fi
if [ -n "$seconds" ]; then
    nuvex_press_enter "${click[@]}"
    sleep "$seconds"
fi
import -window root -crop "$crop+0+0" +repage -trim +repage "$root/$picture"
echo "wrote $picture"
