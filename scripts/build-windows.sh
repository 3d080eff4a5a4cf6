#!/usr/bin/env bash
# Cross-builds the Qt-free core, its tests and zrtool.exe for 64-bit Windows:
#   bash scripts/build-windows.sh [TARGET...]
# Installs the cross compiler and Wine when missing (Debian 12); the result is in
# build/windows (zrtool.exe in build/windows/src/cli).
set -euo pipefail
cd "$(dirname "$0")/.."

need=()
command -v x86_64-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-x86-64-posix)
command -v wine >/dev/null || need+=(wine wine64)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
command -v ninja >/dev/null || need+=(ninja-build)
command -v cmake >/dev/null || need+=(cmake)
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${need[@]}"
fi

# -O2 as on Linux: at -O3 GCC 12 warns falsely about std::string copies (its bug 105651).
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DZR_WERROR=ON >/dev/null
cmake --build build/windows ${1:+--target "$@"}
