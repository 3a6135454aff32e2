#!/usr/bin/env bash
# Regenerates docs/window-linux.png, the README's picture of the Linux build: nuvex showing
# examples/all_components.json on an X display of its own (no window manager, so no frame).
#
#   docs/window-screenshot-linux.sh [build folder] [display number] [example] [seconds] [picture]
#
# (defaults: build/linux, the first free display, all_components.json). With seconds, Enter
# presses the run button and the picture (default docs/run-output-linux.png) is taken that many
# seconds later, while the command runs: docs/window-screenshot-linux.sh "" "" run_output.json 3
exec "$(dirname "$0")/window-screenshot.sh" --linux "$@"
