#!/usr/bin/env bash
# A fleet's backup: ten units (zr-sim paced at 38400 baud 8N2, each on its own
# pseudo-terminal, a little slower each: 0..9 ms more a reply) backed up with --jobs 10,
# against the slowest of them backed up alone in the same run. Prints the ratio (target
# 1.2 at most) and the CPU zrtool spends per unit during the wave, as a share of one core.
# Usage: bench/fleet_backup.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/release}
zrtool=$PWD/$build/src/cli/zrtool
sim=$PWD/$build/src/sim/zr-sim
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data

"$zrtool" new "$work/base.zrc" >/dev/null
for i in $(seq 0 9); do
  "$sim" --pace --reply-delay "$i" --serial "44000$i" >"$work/pty$i" 2>/dev/null &
  for _ in $(seq 50); do [ -s "$work/pty$i" ] && break; sleep 0.1; done
  "$zrtool" fleet add "$work/fleet.ini" "unit$i" --port "$(head -1 "$work/pty$i")" --base "$work/base.zrc" >/dev/null
done

# Wall and CPU seconds (user + system) of one run: "WALL CPU".
timed() {
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$zrtool" fleet backup "$work/fleet.ini" "$@" >"$work/out" 2>/dev/null ||
    { echo "fleet backup failed:"; cat "$work/out"; exit 1; }
  awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$work/time"
}

read -r wave wave_cpu < <(timed --jobs 10)
read -r alone _ < <(timed --only unit9)
awk -v wave="$wave" -v alone="$alone" -v cpu="$wave_cpu" 'BEGIN {
  printf "fleet backup, 10 paced units --jobs 10: %.1f s; the slowest alone: %.1f s; ratio %.3f (target <= 1.2)\n",
    wave, alone, wave / alone
  printf "fleet backup CPU during the wave: %.2f s, %.2f %% of a core per unit\n", cpu, 100 * cpu / wave / 10
}'
