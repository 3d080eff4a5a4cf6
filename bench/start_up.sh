#!/usr/bin/env bash
# The window's start-up with a full base, process start to first paint, offscreen: the
# median of 9 starts beside a bare Qt window's. Target: 0.4 s.
#   bash bench/start_up.sh BUILD_DIR
set -euo pipefail
bench=$1/bench/zr_start_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's settings and the desktop's lists stay in the run; the device type is chosen.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/MERO" "$XDG_DATA_HOME"
printf '[General]\nConfigID=29\n' >"$XDG_CONFIG_HOME/MERO/ZRconfig.conf"
"$bench" make "$work"

median() {  # $@: the command; prints the median of 9 starts
  for _ in $(seq 9); do ZR_START_NS=$(date +%s%N) "$@"; done | sort -n | sed -n 5p
}
window=$(median "$bench" window "$work/full.zrc")
bare=$(median "$bench" bare)
awk -v w="$window" -v b="$bare" 'BEGIN {
  printf "start-up to the first paint of a full base: %.3f s = %.2f of 0.4 s (target <= 1.00); a bare Qt window: %.3f s, ratio %.1fx\n",
         w, w / 0.4, b, w / b }'
