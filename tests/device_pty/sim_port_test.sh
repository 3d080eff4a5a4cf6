#!/usr/bin/env bash
# zr-sim serving a serial port rather than a pseudo-terminal of its own: the two ends of a
# socat pair stand for a null-modem cable; zr-sim holds one (under Wine as COM23 when it
# is zr-sim.exe), the Linux zrtool talks to the other. zrtool reads the unit's serial
# number, writes a base with a recording verified, finds the unit the same as the base and reads
# the recording back. Ends only
# the processes it started and removes only the links it made.
#   sim_port_test.sh ZRTOOL ZR_SIM
set -euo pipefail
zrtool=$(realpath "$1")
sim=$(realpath "$2")
here=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zrconfig-wine}
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data  # zrtool's history stays in the test
pids=()
link=
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$link" ] && rm -f "$link"
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

socat pty,raw,echo=0,link="$work/unit-end" pty,raw,echo=0,link="$work/program-end" 2>socat.log &
pids+=($!)
for _ in $(seq 200); do
  [ -e unit-end ] && [ -e program-end ] && break
  sleep 0.02
done
[ -e unit-end ] && [ -e program-end ] || { echo "socat made no terminals: $(cat socat.log)"; exit 1; }

if [[ "$sim" == *.exe ]]; then
  # On Windows the port is always named; without one zr-sim says so.
  if "$here/scripts/wine-run.sh" "$sim" >none.out 2>none.err; then fail "zr-sim.exe served without --port"; fi
  grep -q -- "--port COMn" none.err || fail "zr-sim.exe without --port said: $(cat none.err)"
  mkdir -p "$WINEPREFIX/dosdevices"
  link=$WINEPREFIX/dosdevices/com23
  ln -sfn "$(readlink -f unit-end)" "$link"
  start() { "$here/scripts/wine-run.sh" "$sim" --port COM23 "$@" >sim.out 2>sim.err & pids+=($!); }
  port=COM23
else
  start() { "$sim" --port "$work/unit-end" "$@" >sim.out 2>sim.err & pids+=($!); }
  port=$work/unit-end
fi
start --state "$work/unit" --serial 4400888
for _ in $(seq 600); do
  [ -s sim.out ] && break
  kill -0 "${pids[-1]}" 2>/dev/null || break
  sleep 0.05
done
said=$(head -n 1 sim.out | tr -d '\r')
[ "$said" = "$port" ] || { echo "zr-sim said \"$said\" first: $(cat sim.err)"; exit 1; }

info=$("$zrtool" info --port "$work/program-end" 2>&1) || fail "info: $info"
[[ "$info" == *"SerialNum: 4400888"* ]] || fail "the unit's serial number is not in: $info"

"$zrtool" new src.zrc >/dev/null
mkdir -p src.messages/2000
sox -n -r 8000 -b 16 -c 1 src.messages/2000/hello.wav synth 0.4 sine 440 vol 0.5
"$zrtool" set src.zrc MsgTable\(0\) Desc hello.wav MENU\(0\) Desc "Главное меню" >/dev/null
written=$("$zrtool" write src.zrc --port "$work/program-end" --replace-files yes --delete-files yes 2>&1) ||
  fail "write: $written"
read=$("$zrtool" read back.zrc --port "$work/program-end" 2>&1) || fail "read: $read"
differs=$("$zrtool" diff --port "$work/program-end" src.zrc 2>&1) || fail "the unit differs from the base: $differs"
[ -s back.messages/2000/hello.wav ] || fail "the recording did not come back"
exit "$failures"
