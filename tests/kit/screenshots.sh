#!/usr/bin/env bash
# Regenerates docs/kit-96dpi.png and docs/kit-144dpi.png: the kit's gallery window (every control)
# under Wine and Xvfb, once at 96 and once at 144 DPI, each in a Wine prefix and X display of its
# own.
#
#   tests/kit/screenshots.sh [build folder]      (default: build/kit-windows, already built)
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/kit-windows}" && pwd)
gallery="$build/tests/kit/kit_gallery.exe"
[ -f "$gallery" ] || { echo "build kit_gallery first: cmake --build $build --target kit_gallery" >&2; exit 1; }

shoot() {
    local dpi=$1 display=$2 out=$3
    export WINEPREFIX="$build/screenshot-prefix-$dpi" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export DISPLAY=":$display"
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true' RETURN
    sleep 1
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i >/dev/null 2>&1
        wineserver -w
    fi
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    # No window manager runs here: let Wine draw the title bar and frame itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
    wineserver -w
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
    rm -f "$rect"
    echo "$out: ${w}x${h} at $shown_dpi DPI"
}

mkdir -p "$root/docs"
shoot 96 72 "$root/docs/kit-96dpi.png"
shoot 144 73 "$root/docs/kit-144dpi.png"
