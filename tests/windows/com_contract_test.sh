#!/usr/bin/env bash
# Runs the transport contract's Windows program under Wine against two COM ports linked to
# the ends of a socat pseudo-terminal pair; ends only the socat it started and removes only
# the two links it made.
#   com_contract_test.sh TEST_EXE
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zrconfig-wine}
work=$(mktemp -d)
socat_pid=
cleanup() {
  [ -n "$socat_pid" ] && kill "$socat_pid" 2>/dev/null || true
  rm -f "$WINEPREFIX/dosdevices/com21" "$WINEPREFIX/dosdevices/com22"
  rm -rf "$work"
}
trap cleanup EXIT
socat pty,raw,echo=0,link="$work/a" pty,raw,echo=0,link="$work/b" 2>"$work/socat.log" &
socat_pid=$!
# socat makes the links once both ends are there.
for _ in $(seq 200); do
  [ -e "$work/a" ] && [ -e "$work/b" ] && break
  kill -0 "$socat_pid" 2>/dev/null || { cat "$work/socat.log"; exit 1; }
  sleep 0.02
done
[ -e "$work/a" ] && [ -e "$work/b" ] || { echo "socat made no terminals"; exit 1; }
mkdir -p "$WINEPREFIX/dosdevices"
ln -sfn "$(readlink -f "$work/a")" "$WINEPREFIX/dosdevices/com21"
ln -sfn "$(readlink -f "$work/b")" "$WINEPREFIX/dosdevices/com22"
ZR_COM_NEAR=COM21 ZR_COM_FAR=COM22 "$here/scripts/wine-run.sh" "$exe"
