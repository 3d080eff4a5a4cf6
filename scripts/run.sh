#!/usr/bin/env bash
# Installs what is missing, builds, and opens the desktop program. Arguments go to it:
# `--simulator` starts with the simulated unit as the port, a FILE.zrc opens that base.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >&2
bash scripts/build.sh release >&2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "zrconfig needs a display (DISPLAY or WAYLAND_DISPLAY); under ssh use 'ssh -X'." >&2
  exit 1
fi
exec build/release/src/ui/zrconfig "$@"
