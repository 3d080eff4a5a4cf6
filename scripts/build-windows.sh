#!/usr/bin/env bash
# Cross-builds the programs, their tests and their installer for 64-bit Windows:
#   bash scripts/build-windows.sh [--unoptimised] [TARGET...]
# (--unoptimised: the test command's build, -O0, in two thirds of the time)
# Installs the cross compiler, Wine and NSIS when missing (Debian 12) and builds the Qt kit
# and the libraries once (scripts/build-qt-windows.sh, scripts/build-libs-windows.sh); the
# result is in build/windows (zrconfig.exe in build/windows/src/ui, zrtool.exe in
# build/windows/src/cli, zrconfig-VERSION-setup.exe beside).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --windows

optimise=-O2
if [ "${1:-}" = --unoptimised ]; then
  optimise=-O0
  shift
fi

# The Qt kit and the libraries, from the cache once built.
kit=$(bash scripts/build-qt-windows.sh | tail -1)
libs=$(bash scripts/build-libs-windows.sh | tail -1)
# A new kit is another system: what the build found of the old one goes.
cache=build/windows/CMakeCache.txt
if [ -f "$cache" ] && ! { grep -qx "ZR_WINDOWS_LIBS:UNINITIALIZED=$libs" "$cache" && grep -qx "ZR_QT_KIT:UNINITIALIZED=$kit" "$cache"; }; then
  rm -rf build/windows/CMakeCache.txt build/windows/CMakeFiles
fi

# -O2 as on Linux: at -O3 GCC 12 warns falsely about std::string copies (its bug 105651).
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
  -DZR_QT_KIT="$kit" -DZR_WINDOWS_LIBS="$libs" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -dumpmachine)/cmake" \
  -DOPENSSL_ROOT_DIR="$libs" -DOPENSSL_USE_STATIC_LIBS=ON \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$optimise -DNDEBUG" -DZR_WERROR=ON >/dev/null
cmake --build build/windows ${1:+--target "$@"}
