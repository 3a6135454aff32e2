#!/usr/bin/env bash
# Regenerates docs/kit-96dpi.png and docs/kit-144dpi.png: the kit's gallery window (every control)
# under Wine and Xvfb, once at 96 and once at 144 DPI, each in a Wine prefix and X display of its
# own.
#
#   tests/kit/screenshots.sh [build folder]      (default: build/windows, already built)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/lib.sh"
build=$(cd "${1:-$root/build/windows}" && pwd)
gallery="$build/tests/kit/kit_gallery.exe"
[ -f "$gallery" ] || { echo "build kit_gallery first: cmake --build $build --target kit_gallery" >&2; exit 1; }

shoot() {
    local dpi=$1 out=$2
    nuvex_start_display
    nuvex_wine_prefix "$build/screenshot-prefix-$dpi"
    nuvex_wine_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
    # No window manager runs here: let Wine draw the title bar and frame itself.
    nuvex_wine_set 'HKCU\Software\Wine\X11 Driver' Decorated REG_SZ N
    local rect
    rect=$(mktemp)
    wine "$gallery" 8 >"$rect" &
    local app=$!
    for _ in $(seq 100); do [ -s "$rect" ] && break; sleep 0.1; done
    sleep 3  # let it paint
    read -r x y w h shown_dpi <"$rect"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out"
    wait $app || true
    wineserver -k || true
    nuvex_stop_display
    rm -f "$rect"
    echo "$out: ${w}x${h} at $shown_dpi DPI"
}

mkdir -p "$root/docs"
shoot 96 "$root/docs/kit-96dpi.png"
shoot 144 "$root/docs/kit-144dpi.png"
