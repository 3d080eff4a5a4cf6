#!/usr/bin/env bash
# zrtool.exe under Wine against zr-sim through a Wine COM port (dosdevices/com12 linked to
# the simulated unit's pseudo-terminal), beside the Linux zrtool against a twin unit: a
# verified write leaves both units byte for byte the same, a read gives byte for byte the
# same base and message files, a base with a Cyrillic name goes through, and Ctrl-C stops a
# read with nothing changed.
#   wine_com_test.sh NATIVE_BUILD ZRTOOL_EXE
set -euo pipefail
native=$(realpath "$1")
exe=$(realpath "$2")
here=$(cd "$(dirname "$0")/../.." && pwd)
zrtool=$native/src/cli/zrtool
sim=$native/src/sim/zr-sim
for tool in "$zrtool" "$sim" "$exe"; do
  [ -x "$tool" ] || { echo "missing $tool (build the Linux release build first)"; exit 1; }
done

export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zrconfig-wine}
export LC_MESSAGES=ru_RU.UTF-8 2>/dev/null  # the programs' texts; this shell needs no such locale
unset LC_ALL LANG
work=$(mktemp -d)
export XDG_DATA_HOME=$work/native-data  # the Linux zrtool's history stays in the test
sims=()
cleanup() {
  for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -f "$WINEPREFIX/dosdevices/com12"
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Starts a simulated unit keeping its state in $1; its pseudo-terminal in $pty.
start_sim() {
  local state=$1
  shift
  "$sim" --state "$state" --serial 4400777 "$@" >"$state.pty" 2>"$state.err" &
  sims+=($!)
  for _ in $(seq 100); do
    [ -s "$state.pty" ] && break
    sleep 0.05
  done
  pty=$(head -n 1 "$state.pty")
}
wine_com() { ln -sfn "$pty" "$WINEPREFIX/dosdevices/com12"; }
wine_zrtool() { "$here/scripts/wine-run.sh" "$exe" "$@"; }

# The base written: values in Cyrillic (Windows-1251 on the line) and a recording.
"$zrtool" new src.zrc >/dev/null
mkdir -p src.messages/2000
sox -n -r 8000 -b 16 -c 1 src.messages/2000/hello.wav synth 0.6 sine 440 vol 0.5
"$zrtool" set src.zrc MsgTable\(0\) Desc hello.wav MENU\(0\) Desc "Главное меню" SYSPARAM DTMFLenMs 120 >/dev/null
cp src.zrc "база офиса.zrc"
cp -r src.messages "база офиса.messages"

# A verified write: the two units end the same, byte for byte.
start_sim unit-linux
"$zrtool" write src.zrc --port "$pty" --replace-files yes --delete-files yes >linux-write.out 2>&1 || fail "Linux write: $(cat linux-write.out)"
start_sim unit-wine
wine_com
wine_zrtool write "база офиса.zrc" --port COM12 --replace-files yes --delete-files yes >wine-write.out 2>&1 ||
  fail "Wine write: $(tr '\r' '\n' <wine-write.out)"
tr -d '\r' <wine-write.out | grep -q "Настройки записаны успешно, проверено: [0-9]* таблиц[аы]*, 1 файл$" ||
  fail "the Wine write does not say it was verified: $(tr '\r' '\n' <wine-write.out)"
cmp unit-linux/unit.zrc unit-wine/unit.zrc || fail "the units' objects differ after the two writes"
diff -r unit-linux/files unit-wine/files || fail "the units' files differ after the two writes"
[ -n "$(ls unit-wine/files)" ] || fail "the unit got no message file"

# A read: the same base and the same message files.
"$zrtool" read linux.zrc --port "$(head -n 1 unit-linux.pty)" >linux-read.out 2>&1 || fail "Linux read: $(cat linux-read.out)"
wine_zrtool read "прочитано.zrc" --port COM12 >wine-read.out 2>&1 || fail "Wine read: $(tr '\r' '\n' <wine-read.out)"
cmp linux.zrc "прочитано.zrc" || fail "the bases read differ"
diff -r linux.messages "прочитано.messages" || fail "the message files read differ"
[ -s "прочитано.messages/2000/hello.wav" ] || fail "the recording did not come back"
ls "$WINEPREFIX"/drive_c/users/*/AppData/Local/ZRConfig/history/4400777 >/dev/null 2>&1 ||
  fail "no snapshot under %LOCALAPPDATA%\\ZRConfig\\history"

# Ctrl-C (SIGINT, which Wine gives the console's control handler) in a slow read: "Стоп",
# exit 1, the base untouched.
start_sim unit-paced --pace
wine_com
cp linux.zrc before.zrc
cp linux.zrc stopped.zrc
cp -r linux.messages stopped.messages
wine_zrtool read stopped.zrc --port COM12 --tables MENUS --verbose >stop.out 2>&1 &
tool=$!
for _ in $(seq 400); do
  tr '\r' '\n' <stop.out | grep -q "^ *3/" && break
  sleep 0.05
done
# Wine's loader runs the program in a process of its own: known by its command line and
# this test's own folder, so that no other process is signalled.
for pid in $(pgrep -f "zrtool.exe read stopped.zrc" || true); do
  [ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" = "$(pwd -P)" ] && kill -INT "$pid"
done
status=0
wait "$tool" || status=$?
[ "$status" = 1 ] || fail "Ctrl-C: exit $status, not 1: $(tr '\r' '\n' <stop.out)"
grep -q "прервано сигналом" stop.out || fail "Ctrl-C not named: $(tr '\r' '\n' <stop.out)"
grep -q "не обработано: " stop.out || fail "the tables not read are not named: $(tr '\r' '\n' <stop.out)"
cmp before.zrc stopped.zrc || fail "the stopped read changed the base"
diff -r linux.messages stopped.messages || fail "the stopped read changed the message folder"

[ "$failures" = 0 ] && echo "zrtool.exe through a Wine COM port matches the Linux zrtool"
exit "$failures"
