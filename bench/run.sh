#!/usr/bin/env bash
# Builds and runs every benchmark; each prints its figures and targets.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release
build/release/bench/zr_model_bench
build/release/bench/zr_storage_bench
build/release/bench/zr_audio_bench build/release/src/cli/zrtool
build/release/bench/zr_link_bench
build/release/bench/zr_line_bench build/release/src/sim/zr-sim
build/release/bench/zr_editor_bench
bash bench/start_up.sh build/release
bash bench/stop_latency.sh build/release
bash bench/fleet_backup.sh build/release
bash bench/nightly_backup.sh build/release
