#!/usr/bin/env bash
# The Windows installer under Wine: a silent install into a folder of the test's, what the
# programs load beside them, the Start menu entry, ".zrc" opened by zrconfig, the uninstall
# entry, both programs answering from there (with the libraries only Linux has of itself),
# and a silent uninstall leaving nothing.
#   installer_test.sh SETUP.EXE VERSION
set -euo pipefail
setup=$(realpath "$1")
version=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zrconfig-wine}
wine_run() { "$here/scripts/wine-run.sh" "$@"; }
# A Cyrillic folder: every program, and the speech's voices, must find their files there.
folder="ЗРТест-$$"
installed="$WINEPREFIX/drive_c/$folder"
trap 'rm -rf "$installed"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

wine_run "$setup" /S "/D=C:\\$folder"
for file in zrconfig.exe zrtool.exe zr-sim.exe uninstall.exe README.txt windows.txt qt.conf Qt6Core.dll Qt6Widgets.dll \
  Qt6Multimedia.dll Qt6SerialPort.dll libstdc++-6.dll platforms/qwindows.dll platforms/qminimal.dll \
  styles/qwindowsvistastyle.dll multimedia/windowsmediaplugin.dll translations/qtbase_ru.qm espeak-ng-data/ru_dict; do
  [ -f "$installed/$file" ] || fail "$file not installed"
done
for program in zrtool zrconfig zr-sim; do
  said=$(wine_run "C:\\$folder\\$program.exe" --version | tr -d '\r')
  [[ "$said" == "$program $version (commit "* ]] || fail "$program.exe --version said: $said"
done
# From the installed zrtool alone: the call flow (Graphviz in the program) and the report, sounds in
# other formats (libsndfile's codecs) and speech (espeak-ng's voices beside it).
tool() { wine_run "C:\\$folder\\zrtool.exe" "$@"; }
tool new "C:\\$folder\\b.zrc" >/dev/null
tool flow "C:\\$folder\\b.zrc" --svg "C:\\$folder\\b.svg" >/dev/null || fail "zrtool flow failed"
grep -q "<svg" "$installed/b.svg" || fail "zrtool flow drew no graph"
# PDF is Qt's painting, with Windows' fonts: the labels are text in it.
tool flow "C:\\$folder\\b.zrc" --pdf "C:\\$folder\\b.pdf" >/dev/null || fail "zrtool flow --pdf failed"
pdftotext "$installed/b.pdf" - 2>/dev/null | grep -Eq "(port|порт) 6" || fail "the flow's PDF has no labels"
tool report "C:\\$folder\\b.zrc" --pdf "C:\\$folder\\r.pdf" >/dev/null || fail "zrtool report failed"
[ "$(pdfimages -list "$installed/r.pdf" 2>/dev/null | grep -c image)" -ge 1 ] || fail "the report has no call flow picture"
for format in flac ogg opus mp3; do
  ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=0.5" -ac 2 -ar 48000 "$installed/tone.$format"
  tool convert "C:\\$folder\\tone.$format" "C:\\$folder\\tone-$format.zrm" >/dev/null || fail "zrtool convert of $format failed"
  [ -s "$installed/tone-$format.zrm" ] || fail "no unit file from $format"
done
tool say "Добрый день" "C:\\$folder\\said.wav" >/dev/null || fail "zrtool say failed"
[ "$(stat -c %s "$installed/said.wav" 2>/dev/null || echo 0)" -gt 4000 ] || fail "zrtool say wrote no speech"
[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ZRConfig.lnk" ] || fail "no Start menu entry"
# The command as regedit exports it (UTF-16: reg's output has no Cyrillic).
wine_run regedit /E "C:\\$folder\\open.reg" 'HKEY_CLASSES_ROOT\ZRConfig.Base\shell\open\command'
opens=$(iconv -f UTF-16LE -t UTF-8 "$installed/open.reg" | tr -d '\r' | grep '^@=' || true)
[ "$opens" = '@="\"C:\\'"$folder"'\\zrconfig.exe\" \"%1\""' ] || fail ".zrc is not opened by zrconfig: $opens"
kind=$(wine_run reg query 'HKCR\.zrc' /ve | tr -d '\r')
[[ "$kind" == *ZRConfig.Base* ]] || fail ".zrc is not ZRConfig's: $kind"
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
