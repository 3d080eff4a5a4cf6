#!/usr/bin/env bash
# Configures and builds one flavour: scripts/build.sh release|sanitize|threads [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
case "$flavour" in
  release) opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_WERROR=ON) ;;
  sanitize) opts=(-DCMAKE_BUILD_TYPE=Debug -DZR_SANITIZE=ON -DZR_BENCH=OFF) ;;
  threads) opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_TSAN=ON -DZR_BENCH=OFF) ;;
  *) echo "unknown flavour $flavour" >&2; exit 2 ;;
esac

cmake -S . -B "build/$flavour" -G Ninja "${opts[@]}" >/dev/null
shift || true
cmake --build "build/$flavour" ${1:+--target "$@"}
