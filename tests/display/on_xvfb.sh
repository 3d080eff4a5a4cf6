#!/usr/bin/env bash
# Runs a test program of the window on a real X display: an Xvfb of its own (on a display
# number no one uses), the xcb platform, under a Russian locale as most users have it
# (compiled into a folder of the run's own). Only the Xvfb it started is ended, by its id.
#   on_xvfb.sh PROGRAM [ARGS...]
set -euo pipefail
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  [ -z "$xvfb" ] || wait "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
localedef -i ru_RU -f UTF-8 "$work/ru_RU.UTF-8" >/dev/null 2>&1 || true
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb=$!
# Xvfb writes its display number once it takes connections.
read -r -t 30 display <"$work/displayfd" || { cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$display" QT_QPA_PLATFORM=xcb LOCPATH="$work" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$@"
