#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix (made once, then reused),
# quietly: the tests and the Windows build's generator run through it.
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zrconfig-wine}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine reads the arguments and the file names by the locale's character set: UTF-8, as the
# file system's names are.
export LC_CTYPE=C.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot --init >/dev/null 2>&1 || true
  wineserver -w
fi
exec wine "$@"
