#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) and runs them.
#   bash fuzz/run.sh [SECONDS]              each target for SECONDS (default 20): a smoke run
#   bash fuzz/run.sh --campaign [SECONDS] [TARGET...]
#                                           each target (or those named) to 10 M executions,
#                                           or for SECONDS when that comes first (0: no limit);
#                                           the corpora are merged and minimised into
#                                           fuzz/seeds, and a table says per target the
#                                           executions, their rate, the coverage and the findings
# Targets run two at a time, one a core. Findings (crash-*, leak-*, timeout-*, oom-*) land in
# build/fuzz/findings/TARGET; each becomes a regression test. The exit status is 1 when
# there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

campaign=0
if [ "${1:-}" = "--campaign" ]; then
  campaign=1
  shift
fi
seconds=${1:-}
[ $# -gt 0 ] && shift
[ $campaign = 1 ] || seconds=${seconds:-20}
[ "$seconds" = 0 ] && seconds=

targets=(audio device config values log console dial endpoint fleet calls rfc2217)
[ $# -gt 0 ] && targets=("$@")
# Inputs past these sizes only repeat what smaller ones reach: value lists and records are
# short on the line; a configuration file is cut into sections anyway.
declare -A max_len=([audio]=8192 [device]=8192 [config]=2048 [values]=2048 [log]=1024 [console]=2048 [dial]=256
                   [endpoint]=128 [fleet]=4096 [calls]=4096 [rfc2217]=4096)

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_FUZZ=ON >/dev/null
cmake --build build/fuzz --target $(printf 'zr_%s_fuzz ' "${targets[@]}")

run_one() {
  local name=$1 target=build/fuzz/fuzz/zr_$1_fuzz
  local corpus=build/fuzz/corpus/$name findings=build/fuzz/findings/$name log=build/fuzz/logs/$name.log
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings" build/fuzz/logs
  # Seeds: real files, replies and records, so the search starts past the first checks.
  cp -n fuzz/seeds/"$name"/* "$corpus"/ 2>/dev/null || true
  local limits=(-max_total_time="${seconds:-0}")
  # Each input of the serial server's target is a connection of its own, and with it a
  # resolver thread: AddressSanitizer keeps something of every thread that ended, about
  # 200 MB a million (nothing leaks: LeakSanitizer finds nothing), past libFuzzer's 2 GB.
  [ "$name" = rfc2217 ] && limits+=(-rss_limit_mb=4096)
  [ $campaign = 1 ] && limits+=(-runs=10000000)
  UBSAN_OPTIONS=halt_on_error=1 "$target" "${limits[@]}" -max_len="${max_len[$name]}" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1 || true
}

summary() {
  local name=$1 log=build/fuzz/logs/$1.log
  local execs rate cov found
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*' || echo 0)
  found=$(find build/fuzz/findings/"$name" -type f | wc -l)
  printf '%-8s %12s %10s %8s %9s\n' "$name" "${execs:-0}" "${rate:-0}" "${cov:-0}" "$found"
}

# Two at a time: one a core.
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  run_one "${targets[i]}" &
  [ -n "${targets[i + 1]:-}" ] && run_one "${targets[i + 1]}" &
  wait
done

if [ $campaign = 1 ]; then
  for name in "${targets[@]}"; do
    # The corpus minimised to the inputs that keep its coverage, kept as the seeds.
    merged=build/fuzz/merged/$name
    rm -rf "$merged" && mkdir -p "$merged"
    build/fuzz/fuzz/zr_${name}_fuzz -merge=1 -max_len="${max_len[$name]}" "$merged" build/fuzz/corpus/"$name" \
      >build/fuzz/logs/$name.merge.log 2>&1
    rm -rf fuzz/seeds/"$name" && mkdir -p fuzz/seeds/"$name" && cp "$merged"/* fuzz/seeds/"$name"/
  done
fi

printf '%-8s %12s %10s %8s %9s\n' target execs execs/s cov findings
status=0
for name in "${targets[@]}"; do
  summary "$name"
  [ -z "$(find build/fuzz/findings/"$name" -type f)" ] || status=1
done
exit $status
