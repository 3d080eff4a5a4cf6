#!/usr/bin/env bash
# Cross-builds the Qt-free core, its tests, zrtool.exe and its installer for 64-bit Windows:
#   bash scripts/build-windows.sh [--unoptimised] [TARGET...]
# (--unoptimised: the test command's build, -O0, in two thirds of the time)
# Installs the cross compiler, Wine and NSIS when missing (Debian 12); the result is in
# build/windows (zrtool.exe in build/windows/src/cli, zrconfig-VERSION-setup.exe beside).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --windows

optimise=-O2
if [ "${1:-}" = --unoptimised ]; then
  optimise=-O0
  shift
fi

# -O2 as on Linux: at -O3 GCC 12 warns falsely about std::string copies (its bug 105651).
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$optimise -DNDEBUG" -DZR_WERROR=ON >/dev/null
cmake --build build/windows ${1:+--target "$@"}
