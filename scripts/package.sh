#!/usr/bin/env bash
# Builds the Debian package of zrconfig, zrtool and zr-sim: build/release/zrconfig_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${1:-}" = "--no-setup" ] || bash scripts/setup.sh
bash scripts/build.sh release
rm -f build/release/zrconfig_*.deb
(cd build/release && cpack -G DEB >/dev/null)
ls build/release/zrconfig_*.deb
