# shellcheck shell=bash
# What the scripts of scripts/, docs/ and tests/kit/ and the build's wine-run share, written once:
#
#   . scripts/lib.sh                 defines the functions below and does nothing else
#   nuvex_build PRESET [ARGS...]     configures and builds a preset (ARGS go to the build: --target)
#   nuvex_on_exit COMMAND...         runs COMMAND when the script exits, the last one given first
#   nuvex_start_display [NUMBER]     a private Xvfb as DISPLAY, stopped on exit (nuvex_stop_display)
#   nuvex_press_enter [X Y]          Enter to the window the display shows last (a click at X Y first)
#   nuvex_utf8_locale                a UTF-8 locale, unless the caller's is one already
#   nuvex_wine_prefix FOLDER         WINEPREFIX and a quiet Wine, the prefix made when it is missing
#   nuvex_wine_set KEY NAME TYPE DATA   one registry value of that prefix (wine reg add)
#
# It sets no shell options: the scripts run under set -euo pipefail, wine-run under none, and the
# functions return their failure to either.

# Every preset builds with as many jobs as the machine has processors; the configure step is
# quiet, as it says nothing a build's failure would not say again.
nuvex_build() {
  local preset=$1
  shift
  cmake --preset "$preset" >/dev/null || return
  cmake --build --preset "$preset" -j "$(nproc)" "$@"
}

# One EXIT trap for the whole script, so that a display, a Wine server and temporary folders are
# all cleaned up whatever the order they were made in and whichever step fails.
_nuvex_exit_commands=()
nuvex_on_exit() {
  [ ${#_nuvex_exit_commands[@]} -gt 0 ] || trap _nuvex_run_exit_commands EXIT
  _nuvex_exit_commands+=("$(printf '%q ' "$@")")
}
_nuvex_run_exit_commands() {
  local i
  for ((i = ${#_nuvex_exit_commands[@]} - 1; i >= 0; i--)); do
    eval "${_nuvex_exit_commands[i]}" >/dev/null 2>&1 || true
  done
}

# The server takes the first display number that is free, as it finds by binding its sockets:
# lock files alone miss a server of another file system root on the same machine, and a fixed
# number collides with whoever else runs the same script. It writes the number down the pipe once
# it accepts clients, so the read below is the whole wait; a server that fails closes the pipe.
# One display at a time: a second start stops the first.
NUVEX_XVFB_PID=""
_nuvex_display_on_exit=""
nuvex_start_display() {
  local fd number=""
  nuvex_stop_display
  exec {fd}< <(exec Xvfb ${1:+":$1"} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>&1 >/dev/null 2>&1)
  NUVEX_XVFB_PID=$!
  [ -n "$_nuvex_display_on_exit" ] || nuvex_on_exit nuvex_stop_display
  _nuvex_display_on_exit=yes
  read -r -t 60 -u "$fd" number || true
  exec {fd}<&-
  if [ -z "$number" ]; then
    echo "Xvfb did not start${1:+ on display :$1}" >&2
    nuvex_stop_display
    return 1
  fi
  export DISPLAY=":$number"
}
nuvex_stop_display() {
  [ -n "$NUVEX_XVFB_PID" ] || return 0
  kill "$NUVEX_XVFB_PID" 2>/dev/null || true
  wait "$NUVEX_XVFB_PID" 2>/dev/null || true
  NUVEX_XVFB_PID=""
}

# No window manager runs on Xvfb, so the window to type into is the last top-level one shown;
# where another window manages focus (Wine's desktop), a click on the window first makes it the
# active one.
nuvex_press_enter() {
  /usr/bin/python3 - "$DISPLAY" "$(dirname "${BASH_SOURCE[0]}")/../tests/window" "$@" <<'PRESS'
import sys
sys.path.insert(0, sys.argv[2])
import x11_windows
with x11_windows.Display(sys.argv[1]) as display:
    shown = [w for w in display.top_levels() if display.viewable(w)]
    if len(sys.argv) == 5:
        display.click(int(sys.argv[3]), int(sys.argv[4]))
    display.keys(shown[-1], 0xFF0D)
PRESS
}

# Wine keeps file names in the charset of the Unix locale: under an ASCII one (no LANG at all,
# as on a bare machine) a name such as "Grüße.txt" cannot even be created.
nuvex_utf8_locale() {
  case "$(locale charmap 2>/dev/null)" in
    UTF-8) ;;
    *) export LC_ALL=C.UTF-8 ;;
  esac
}

# Making a prefix takes several seconds and prints to standard error, so it is made once, quietly,
# before the first program runs in it. Parallel tests race to make it: the first one does while
# the others wait on the lock, and a prefix that is there costs no more than a file test.
nuvex_wine_prefix() {
  case $1 in
    /*) WINEPREFIX=$1 ;;
    *) mkdir -p "$1" && WINEPREFIX=$(CDPATH='' cd "$1" && pwd) || return ;;
  esac
  export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  mkdir -p "$WINEPREFIX" || return
  _nuvex_prefix_locked _nuvex_make_prefix
}
_nuvex_make_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  wineboot -i >/dev/null 2>&1
  wineserver -w
}

# A value a program of the prefix reads when it starts (LogPixels, the DPI); the Wine server
# writes the registry to the prefix when it ends, so the value holds for the next program.
nuvex_wine_set() {
  _nuvex_prefix_locked _nuvex_set_value "$@"
}
_nuvex_set_value() {
  wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1 || return
  wineserver -w
}

_nuvex_prefix_locked() {
  (
    flock 9 || exit
    "$@"
  ) 9>"$WINEPREFIX.lock"
}
