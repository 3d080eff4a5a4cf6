#!/usr/bin/env bash
# Nightly backups of an unchanged unit: zr-sim paced at 38400 baud 8N2 holding 60 message
# files of 30 s, backed up by `zrtool fleet backup` once in full (unpaced, to have a
# snapshot), then paced: again the same day (no file due), the next night (a seventh of the
# files due on their day of the week) and with --full. Each against the backup of the same
# unit without its files in the same run; projected to a full unit (32 MiB of files).
# Targets: an unchanged unit's backup <= 1.1 x the one without files; a full unit under 30 s.
# Usage: bench/nightly_backup.sh [BUILD_DIR]   (about 40 minutes: the --full night is 34 of them;
# NIGHTLY_FULL=0 leaves it out)
set -euo pipefail
build=${1:-build/release}
zrtool=$PWD/$build/src/cli/zrtool
sim=$PWD/$build/src/sim/zr-sim
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
files=${NIGHTLY_FILES:-60}

# The base: 60 messages, each with a recording of its own pitch.
"$zrtool" new "$work/site.zrc" >/dev/null
for n in $(seq 0 $((files - 1))); do
  mkdir -p "$work/site.messages/$((2000 + n))"
  sox -n -r 8000 -c 1 -b 16 "$work/site.messages/$((2000 + n))/m$n.wav" synth 30 sine $((300 + 7 * n)) vol 0.3
  "$zrtool" set "$work/site.zrc" "MsgTable($n)" Desc "m$n.wav" >/dev/null
done

# A simulated unit on its state folder ($1), paced or not ($2); its pseudo-terminal's path
# in $work/pty.
start() {
  local args=(--state "$work/$1")
  [ "$2" = paced ] && args+=(--pace)
  "$sim" "${args[@]}" >"$work/pty" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/pty" ] && return; sleep 0.1; done
  echo "zr-sim did not start"; exit 1
}
stop() { kill "${pids[-1]}"; wait "${pids[-1]}" 2>/dev/null || true; rm -f "$work/pty"; }
# An inventory of the one unit now running, named $1.
inventory() {
  rm -f "$work/fleet.ini"
  "$zrtool" fleet add "$work/fleet.ini" "$1" --port "$(head -1 "$work/pty")" --base "$work/site.zrc" >/dev/null
}
# Wall seconds of one backup ($1: "faketime ..." or ""; the rest: options); its JSON in $work/out.
backup() {
  local clock=$1
  shift
  local start end
  start=$(date +%s.%N)
  $clock "$zrtool" fleet backup "$work/fleet.ini" --json "$@" >"$work/out" 2>"$work/err" ||
    { echo "fleet backup failed:"; cat "$work/out" "$work/err"; exit 1; }
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f\n", b - a }'
}
message() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["units"][0]["message"])' "$work/out"; }

# Fill the unit (unpaced) and keep its first snapshot; the unit without files has its tables.
start full plain
inventory full
"$zrtool" fleet write "$work/fleet.ini" --replace-files yes --delete-files yes >/dev/null 2>&1
backup "" --full >/dev/null
stop
mkdir -p "$work/empty" && cp "$work/full/unit.zrc" "$work/empty/"
bytes=$(du -cb "$work/full/files"/*/* | tail -1 | cut -f1)

start empty paced
inventory empty
reference=$(backup "")
stop

start full paced
inventory full
sameDay=$(backup "")
sameDayNote=$(message)
nextNight=$(backup "faketime -f +1d")
nextNightNote=$(message)
if [ "${NIGHTLY_FULL:-1}" = 1 ]; then full=$(backup "" --full); else full=0; fi
stop

awk -v ref="$reference" -v same="$sameDay" -v nightly="$nextNight" -v full="$full" -v bytes="$bytes" -v files="$files" \
    -v sameNote="$sameDayNote" -v nextNote="$nextNightNote" 'BEGIN {
  wire = 11 / 38400; unit = 32 * 1024 * 1024
  printf "%d files of 30 s (%.1f MiB on the unit), zr-sim paced at 38400 baud 8N2\n", files, bytes / 1048576
  printf "backup of the unit without its files:        %7.1f s\n", ref
  printf "unchanged unit, again the same day:          %7.1f s  ratio %.3f (target <= 1.1)  [%s]\n", same, same / ref, sameNote
  printf "unchanged unit, the next night:              %7.1f s  ratio %.3f (target <= 1.1)  [%s]\n", nightly, nightly / ref, nextNote
  if (full > 0) printf "unchanged unit, --full:                      %7.1f s  ratio %.3f; its files %.1f s of wire time\n", full, full / ref, bytes * wire
  # A full unit: the tables as above, and on a night a seventh of its files cross the line.
  printf "projected full unit (32 MiB): no file due %.1f s (target < 30 s); a seventh due %.0f s; --full %.0f s\n",
    same, same + unit / 7 * wire, same + unit * wire
}'
