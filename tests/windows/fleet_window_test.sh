#!/usr/bin/env bash
# The fleet window's tests under Wine: the units they back up and compare are the Linux
# zr-sim on pseudo-terminals linked as Wine's COM31 and COM32 (a Windows program here cannot
# start the Linux simulator), named to the tests by serial number in ZR_TEST_UNITS. Ends
# only the units it started and removes only the links it made.
#   fleet_window_test.sh NATIVE_BUILD UI_TESTS_EXE
set -euo pipefail
sim=$(realpath "$1")/src/sim/zr-sim
exe=$(realpath "$2")
here=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zrconfig-wine}
work=$(mktemp -d)
sims=()
cleanup() {
  for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -f "$WINEPREFIX/dosdevices/com31" "$WINEPREFIX/dosdevices/com32"
  rm -rf "$work"
}
trap cleanup EXIT
units=
com=31
for serial in 4400777 9999; do
  "$sim" --serial "$serial" >"$work/$serial.pty" 2>"$work/$serial.err" &
  sims+=($!)
  for _ in $(seq 200); do
    [ -s "$work/$serial.pty" ] && break
    sleep 0.02
  done
  [ -s "$work/$serial.pty" ] || { echo "zr-sim did not start: $(cat "$work/$serial.err")"; exit 1; }
  mkdir -p "$WINEPREFIX/dosdevices"
  ln -sfn "$(head -n 1 "$work/$serial.pty")" "$WINEPREFIX/dosdevices/com$com"
  units+="$serial=COM$com "
  com=$((com + 1))
done
ZR_TEST_UNITS=$units "$here/scripts/wine-run.sh" "$exe" --gtest_filter='FleetWindowTest.*'
