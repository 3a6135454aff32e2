#!/usr/bin/env bash
# Regenerates docs/window-linux.png, the README's picture of the Linux build: nuvex showing
# examples/all_components.json on an X display of its own (no window manager, so no frame).
#
#   docs/window-screenshot-linux.sh [build folder] [display number] [example] [seconds] [picture]
#
# (defaults: build/linux, the first free display, all_components.json). With seconds, Enter
# presses the run button and the picture (default docs/run-output-linux.png) is taken that many
# seconds later, while the command runs: docs/window-screenshot-linux.sh "" "" run_output.json 3
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib.sh"
build=$(cd "${1:-$root/build/linux}" && pwd)
display=${2:-}
example=${3:-all_components.json}
seconds=${4:-}
if [ -n "$seconds" ]; then picture=${5:-docs/run-output-linux.png}; else picture=${5:-docs/window-linux.png}; fi
[ -x "$build/app/nuvex" ] || { echo "build nuvex first: cmake --build --preset linux" >&2; exit 1; }

nuvex_start_display "$display"
folder=$(mktemp -d)
nuvex_on_exit rm -rf "$folder"

cp "$build/app/nuvex" "$folder/"
cp "$root/examples/$example" "$folder/gui_definition.json"
(cd "$folder" && exec ./nuvex >/dev/null 2>&1) &
nuvex_on_exit kill $!
sleep 3  # start, build the panel, paint
# The window sits in the screen's top left corner on a black background, which trim removes.
if [ -n "$seconds" ]; then
    nuvex_press_enter
    sleep "$seconds"
fi
import -window root -crop 800x900+0+0 +repage -trim +repage "$root/$picture"
echo "wrote $picture"
