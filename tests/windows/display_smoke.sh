#!/usr/bin/env bash
# The window as a Windows user meets it: the installer's folder under Wine on a display of
# its own (Xvfb, Wine's X11 driver, Qt's windows platform), zr-sim on a Wine COM port named
# in the window's settings. Keys typed through the X server connect (F5: the unit sees the
# login) and open the call flow (F8: Graphviz's layout drawn by the window); the screen's
# picture shows both windows painted. The picture stays as display-smoke.png in the build.
#   display_smoke.sh NATIVE_BUILD DIST OUT.png
set -euo pipefail
sim=$(realpath "$1")/src/sim/zr-sim
dist=$(realpath "$2")
picture=$3
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
# A Wine prefix of the test's own: its settings and COM port touch no other test's.
export WINEPREFIX=$work/prefix
wine_run() { "$here/scripts/wine-run.sh" "$@"; }
# The window in Russian, as its users see it.
export LC_MESSAGES=ru_RU.UTF-8
unset LC_ALL LANG
pids=()
cleanup() {
  # Wine's programs of this prefix (the window holds the COM port), then what this test
  # started.
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits up to $2 tenths of a second for the command after them to succeed.
wait_for() {
  local what=$1 tenths=$2
  shift 2
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  fail "$what"
  import -window root "$picture" 2>/dev/null || true  # what the screen showed then
  return 1
}

Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for "Xvfb did not start" 100 test -s "$work/display"
export DISPLAY=:$(head -1 "$work/display")

"$sim" --events >"$work/sim" 2>/dev/null &
pids+=($!)
wait_for "zr-sim did not start" 100 test -s "$work/sim"
wine_run reg add 'HKLM\HARDWARE\DEVICEMAP\SERIALCOMM' /v zr-sim /t REG_SZ /d COM13 /f >/dev/null
ln -sfn "$(head -1 "$work/sim")" "$WINEPREFIX/dosdevices/com13"
# The unit's type chosen and its port named, as after a first start.
wine_run reg add 'HKCU\Software\MERO\ZRconfig' /v ConfigID /t REG_DWORD /d 29 /f >/dev/null
wine_run reg add 'HKCU\Software\MERO\ZRconfig' /v PortName /t REG_SZ /d COM13 /f >/dev/null
wine_run reg add 'HKCU\Software\MERO\ZRconfig' /v ComPort /t REG_DWORD /d 13 /f >/dev/null

wine_run "$dist/zrconfig.exe" >"$work/window.log" 2>&1 &
pids+=($!)
window() { xdotool search --onlyvisible --name "ZRConfig\$" >"$work/main" 2>/dev/null; }
wait_for "the main window did not appear" 600 window || { cat "$work/window.log"; exit 1; }
main=$(head -1 "$work/main")
press() { xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"; xdotool key --window "$main" "$1"; }

press F5
wait_for "the unit saw no login after F5" 300 grep -qx login "$work/sim"
press F8
flow() { xdotool search --onlyvisible --name "Схема вызовов" >/dev/null 2>&1; }
wait_for "the call flow did not open after F8" 300 flow
# Painted once it has the window's colours: the layout draws after the window maps.
painted() {
  import -window root "$picture" 2>/dev/null && [ "$(convert "$picture" -format %k info:)" -gt 64 ]
}
wait_for "the screen is not painted" 300 painted
echo "colours on the screen: $(convert "$picture" -format %k info:)"
exit "$failures"
