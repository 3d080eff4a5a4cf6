#!/usr/bin/env bash
# The Windows installer under Wine: a silent install into a folder of the test's, the
# uninstall entry, zrtool.exe answering from there, and a silent uninstall leaving nothing.
#   installer_test.sh SETUP.EXE VERSION
set -euo pipefail
setup=$(realpath "$1")
version=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zrconfig-wine}
wine_run() { "$here/scripts/wine-run.sh" "$@"; }
folder="ZRTest-$$"
installed="$WINEPREFIX/drive_c/$folder"
trap 'rm -rf "$installed"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

wine_run "$setup" /S "/D=C:\\$folder"
for file in zrtool.exe uninstall.exe README.txt windows.txt; do
  [ -f "$installed/$file" ] || fail "$file not installed"
done
said=$(wine_run "C:\\$folder\\zrtool.exe" --version | tr -d '\r')
[[ "$said" == "zrtool $version (commit "* ]] || fail "zrtool.exe --version said: $said"
entry=$(wine_run reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZRConfig' /v DisplayVersion | tr -d '\r')
[[ "$entry" == *"$version"* ]] || fail "no uninstall entry for $version: $entry"

# The uninstaller copies itself away and returns at once; its copy removes the folder.
wine_run "C:\\$folder\\uninstall.exe" /S
for _ in $(seq 100); do
  [ -e "$installed" ] || break
  sleep 0.1
done
[ ! -e "$installed" ] || fail "the uninstaller left $(ls "$installed")"
wine_run reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZRConfig' >/dev/null 2>&1 &&
  fail "the uninstall entry stayed"
exit "$failures"
