#!/usr/bin/env bash
# Runs a Windows test program of this build under Wine at another DPI, in a Wine prefix of its
# own (the DPI is a setting of the prefix), so the kit's scaling is tested as well as its layout.
#
#   run_at_dpi.sh <dpi> <prefix folder> <program> [arguments...]
set -euo pipefail
dpi=$1
mkdir -p "$2"
prefix=$(cd "$2" && pwd)
shift 2
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        wineboot -i >/dev/null 2>&1
        wineserver -w
    fi
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w
) 9>"$WINEPREFIX.lock"
exec wine "$@"
