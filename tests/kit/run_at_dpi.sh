#!/usr/bin/env bash
# Runs a Windows test program of this build under Wine at another DPI, in a Wine prefix of its
# own (the DPI is a setting of the prefix), so the kit's scaling is tested as well as its layout.
#
#   run_at_dpi.sh <dpi> <prefix folder> <program> [arguments...]
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"
dpi=$1
nuvex_wine_prefix "$2"
shift 2
nuvex_wine_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
exec wine "$@"
