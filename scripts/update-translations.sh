#!/usr/bin/env bash
# Refreshes the kept translations from the sources: new texts arrive unfinished, texts no
# longer in the sources are dropped. Texts are marked with Tr("...") and TrLater("...").
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-src/i18n/zrconfig_en.ts}
/usr/lib/qt6/bin/lupdate -silent -tr-function-alias tr+=Tr,QT_TR_NOOP+=TrLater \
  -locations none -no-obsolete -source-language ru_RU -target-language en \
  src/model src/storage src/audio src/device src/service src/fleet src/ui src/cli src/import src/graph src/report src/sim src/session -ts "$out" \
  2> >(grep -v -e "lacks Q_OBJECT macro" -e "Qualifying with unknown namespace" >&2)
