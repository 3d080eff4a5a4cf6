#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) and runs each for SECONDS (default 20). For a longer search:
#   bash fuzz/run.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_FUZZ=ON >/dev/null
cmake --build build/fuzz --target zr_audio_fuzz zr_device_fuzz

for target in build/fuzz/fuzz/zr_*_fuzz; do
  name=$(basename "$target")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  # Seeds: a few real WAV and unit files, so the search starts past the header checks.
  cp -n fuzz/seeds/"${name%_fuzz}"/* "$corpus"/ 2>/dev/null || true
  echo "== $name for ${seconds}s"
  UBSAN_OPTIONS=halt_on_error=1 "$target" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 \
    "$corpus" 2>&1 | tail -n 12
done
