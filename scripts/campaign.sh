#!/usr/bin/env bash
# Long runs that the test command only samples.
#   bash scripts/campaign.sh window [MINUTES] [FIRST_SEED] [WALKS]
#       the random walk through the window under AddressSanitizer and Undefined-
#       BehaviorSanitizer (the sanitize build), seed after seed for MINUTES (default 60),
#       each seed for up to 5 minutes, WALKS of them side by side (default 1; walk k takes
#       the seeds FIRST_SEED+k, +WALKS, ...); a walk stops at its first finding, printing
#       its seed and the command that replays it. The logs are build/campaign/window*.log.
#   bash scripts/campaign.sh threads
#       the window's tests, the fleet's, and three seeds of the walk under ThreadSanitizer
#       (a build of its own, build/threads): the link's worker thread against the window's,
#       the fleet's workers against each other.
set -euo pipefail
cd "$(dirname "$0")/.."

what=${1:-}
case "$what" in
  window | threads) ;;
  *) echo "usage: bash scripts/campaign.sh window [MINUTES] [FIRST_SEED] | threads" >&2; exit 2 ;;
esac
export QT_QPA_PLATFORM=offscreen

if [ "$what" = threads ]; then
  bash scripts/setup.sh
  bash scripts/build.sh threads zr_ui_tests zr_window_walk zr_fleet_tests zr_fleet_units_tests zrtool zrtool-device \
    zrtool-extra zr-sim
  # A long history, so that the write a report names has its stack and the suppressions can
  # match it.
  export TSAN_OPTIONS="halt_on_error=1 history_size=7 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"
  build/threads/tests/zr_ui_tests
  # The fleet: its runner, and zrtool's workers a unit each against simulated units.
  build/threads/tests/zr_fleet_tests
  build/threads/tests/zr_fleet_units_tests
  for seed in 1 2 3; do build/threads/tests/zr_window_walk --seed "$seed" --steps 300; done
  echo "threads: the window's tests, the fleet's and the walk ran under ThreadSanitizer with no report"
  exit 0
fi
minutes=${2:-60}
first=${3:-1000}
walks=${4:-1}

bash scripts/setup.sh
bash scripts/build.sh sanitize
mkdir -p build/campaign
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp"

# One walk: seeds from $1 on, $2 apart, until the time is up; its last line is its tally.
walk() {
  local seed=$1 log=$3 end=$((SECONDS + minutes * 60)) seeds=0 steps=0 out left run
  : > "$log"
  while [ $SECONDS -lt $end ]; do
    left=$(( (end - SECONDS + 59) / 60 ))
    run=$(( left < 5 ? left : 5 ))
    if ! out=$(timeout $((run * 60 + 600)) build/sanitize/tests/zr_window_walk --seed "$seed" --minutes "$run" 2>&1); then
      echo "$out" >> "$log"
      echo "window walk: finding at seed $seed after $seeds clean seeds, $steps steps" >> "$log"
      echo "replay: QT_QPA_PLATFORM=offscreen build/sanitize/tests/zr_window_walk --seed $seed --minutes $run --verbose" >> "$log"
      return 1
    fi
    echo "$out" >> "$log"
    steps=$((steps + $(echo "$out" | sed -n 's/^window walk: seed [0-9]*, \([0-9]*\) steps.*/\1/p')))
    seeds=$((seeds + 1))
    seed=$((seed + $2))
  done
  echo "window walk: $seeds seeds, $steps steps in $minutes min, no finding" >> "$log"
}

pids=()
for ((k = 0; k < walks; k++)); do
  walk $((first + k)) "$walks" "build/campaign/window$k.log" &
  pids+=($!)
done
failed=0
for ((k = 0; k < walks; k++)); do
  wait "${pids[$k]}" || failed=1
  tail -n 1 "build/campaign/window$k.log"
done
if [ $failed = 1 ]; then
  grep -h -B 60 -A 1 "^window walk: finding" build/campaign/window*.log | tail -n 80
  exit 1
fi
