#!/usr/bin/env bash
# The kept translations match the sources: refreshing them from the sources changes
# nothing (no text without its entry, no entry without its text) and every entry has its
# English. A new text in the sources fails here until scripts/update-translations.sh has
# been run and the text translated.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
kept=$root/src/i18n/zrconfig_en.ts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$kept" "$work/refreshed.ts"
bash "$root/scripts/update-translations.sh" "$work/refreshed.ts" 2>"$work/warnings"
status=0
if ! diff -u "$kept" "$work/refreshed.ts" >"$work/diff"; then
  echo "the sources and src/i18n/zrconfig_en.ts differ; run scripts/update-translations.sh and translate:"
  grep '^[-+] *<source>' "$work/diff" || cat "$work/diff"
  status=1
fi
if grep -q 'type="unfinished"\|<translation></translation>' "$work/refreshed.ts"; then
  echo "texts without English:"
  grep -B2 'type="unfinished"\|<translation></translation>' "$work/refreshed.ts" | grep '<source>'
  status=1
fi
if [ -s "$work/warnings" ]; then
  echo "lupdate:"; cat "$work/warnings"
  status=1
fi
exit $status
