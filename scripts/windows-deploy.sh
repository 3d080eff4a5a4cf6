#!/usr/bin/env bash
# Puts beside the Windows programs what they load: the DLLs each imports (followed through
# the DLLs it finds in the Qt kit), the Qt plugins the window and zrtool load (the platforms
# for a screen and for none, the style, the multimedia back end), Qt's own Russian words and
# espeak-ng's Russian and English voices.
#   windows-deploy.sh DIST QT_KIT PROGRAM.exe...
set -euo pipefail
dist=$1
kit=$2
shift 2
mkdir -p "$dist"

# The DLLs a PE file imports that are in the kit (the system's own are Windows').
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
declare -A placed=()
place() {
  local dll
  for dll in $(imports "$1"); do
    [ -n "${placed[$dll]:-}" ] && continue
    [ -f "$kit/bin/$dll" ] || continue
    placed[$dll]=1
    cp "$kit/bin/$dll" "$dist/"
    place "$kit/bin/$dll"
  done
}

plugins=(platforms/qwindows.dll platforms/qminimal.dll styles/qwindowsvistastyle.dll
  multimedia/windowsmediaplugin.dll imageformats/qico.dll)
for program in "$@"; do
  cp "$program" "$dist/"
  place "$program"
done
for plugin in "${plugins[@]}"; do
  mkdir -p "$dist/$(dirname "$plugin")"
  cp "$kit/plugins/$plugin" "$dist/$plugin"
  place "$kit/plugins/$plugin"
done

# Qt finds its plugins and translations beside the programs.
mkdir -p "$dist/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm "$dist/translations/"
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' >"$dist/qt.conf"
# The voices the program speaks with (Russian and English): their dictionaries and what
# every voice shares.
voices=/usr/lib/$(gcc -dumpmachine)/espeak-ng-data
mkdir -p "$dist/espeak-ng-data"
cp -r "$voices"/{phondata,phonindex,phontab,intonations,ru_dict,en_dict,lang,voices} "$dist/espeak-ng-data/"
