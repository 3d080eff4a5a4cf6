#!/usr/bin/env bash
# How long Ctrl-C takes to end zrtool in each phase of its work with a unit (zr-sim paced
# at 38400 baud 8N2 on a pseudo-terminal): the values of a write, an upload and a
# download. Each phase is interrupted at several moments; the worst and the median time
# from the signal to the program's end are printed, and the worst against one transfer
# block's time on the wire (1029 bytes, 295 ms), the most a stop may wait for in a
# transfer. The end includes what follows a stop: the unit's device information read
# back after a write, and the logout.
# Usage: bench/stop_latency.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/release}
zrtool=$PWD/$build/src/cli/zrtool
sim=$PWD/$build/src/sim/zr-sim
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

sox -n -r 8000 -c 1 -b 16 "$work/long.wav" synth 30 sine 440 2>/dev/null
"$zrtool" new "$work/base.zrc" >/dev/null

# Starts zr-sim with its state in $work/unit and sets $port.
start_sim() {
  "$sim" --pace --state "$work/unit" >"$work/pty" 2>/dev/null &
  sim_pid=$!
  for _ in $(seq 50); do [ -s "$work/pty" ] && break; sleep 0.1; done
  port=$(head -1 "$work/pty")
}

# Runs zrtool with the arguments, interrupts it after $1 seconds, prints milliseconds from
# the signal to its end.
interrupted_after() {
  local delay=$1
  shift
  "$zrtool" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$delay"
  local t0
  t0=$(date +%s%N)
  kill -INT "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo $((($(date +%s%N) - t0) / 1000000))
}

start_sim
# The unit holds the long message, for the downloads.
"$zrtool" upload --port "$port" --object 2001 "$work/long.wav" >/dev/null 2>&1
mkdir -p "$work/down"

block_ms=295
printf '%-10s %8s %8s %14s\n' phase "worst ms" "median" "worst/block"
for phase in values upload download; do
  times=()
  for delay in 1.0 1.4 1.8 2.2 2.6 3.0; do
    case $phase in
      values) args=(write --force --port "$port" "$work/base.zrc" --tables MENUS --replace-files no --delete-files no --no-verify) ;;
      upload) args=(upload --port "$port" --object 2002 "$work/long.wav") ;;
      download) rm -rf "$work/down"/*; args=(download --port "$port" --object 2001 "$work/down") ;;
    esac
    times+=("$(interrupted_after "$delay" "${args[@]}")")
  done
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  worst=${sorted[-1]}
  median=${sorted[$((${#sorted[@]} / 2))]}
  printf '%-10s %8d %8d %14s\n' "$phase" "$worst" "$median" "$(awk -v w="$worst" -v b="$block_ms" 'BEGIN { printf "%.2f", w / b }')"
done
