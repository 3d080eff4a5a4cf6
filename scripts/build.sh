#!/usr/bin/env bash
# Configures and builds one flavour: scripts/build.sh release|sanitize|threads [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
# Debug information as line tables (-g1): backtraces, sanitizer reports and profiles name
# functions and lines, and the builds take a fifth less time than with full information.
case "$flavour" in
  release) opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DZR_WERROR=ON) ;;
  # clang builds these files a fifth to a quarter faster than GCC; the release build
  # stays GCC's, so that both compilers see every file.
  sanitize) opts=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DZR_SANITIZE=ON -DZR_BENCH=OFF
                  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  threads) opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_TSAN=ON -DZR_BENCH=OFF) ;;
  *) echo "unknown flavour $flavour" >&2; exit 2 ;;
esac

cmake -S . -B "build/$flavour" -G Ninja "${opts[@]}" >/dev/null
shift || true
cmake --build "build/$flavour" ${1:+--target "$@"}
