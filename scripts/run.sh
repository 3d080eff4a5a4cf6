#!/usr/bin/env bash
# Installs what is missing, builds, and opens the desktop program. Arguments go to it:
# `--simulator` starts with the simulated unit as the port, a FILE.zrc opens that base.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >&2
bash scripts/build.sh release >&2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # A machine without a screen (a server, a container): the window is served over VNC.
  echo "No display here: the window is served over VNC; connect a VNC viewer to port 5900 of this machine." >&2
  export QT_QPA_PLATFORM=vnc:size=1024x768
fi
exec build/release/src/ui/zrconfig "$@"
