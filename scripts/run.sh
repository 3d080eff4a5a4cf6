#!/usr/bin/env bash
# Installs what is missing, builds, and runs the program. Until the desktop window
# exists this shows the tables of a new configuration base.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >&2
bash scripts/build.sh release >&2
exec build/release/src/cli/zrtool schema "$@"
