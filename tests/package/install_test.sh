#!/usr/bin/env bash
# Installs the package built by scripts/package.sh on this machine, uses what it
# installed as a user would, and removes it again. Needs root (the package manager).
# It runs where people work: a zrconfig the user installed is never replaced or removed
# (the test is skipped, saying why), only the window this test opened is closed, and a
# package manager busy with another program is waited for rather than failed on.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ "$(id -u)" -ne 0 ]; then
  echo "package install test skipped: the package manager needs root"
  exit 0
fi
deb=$(ls build/release/zrconfig_*.deb)
version=$(dpkg-deb -f "$deb" Version)
fail() { echo "package install test FAILED: $*" >&2; exit 1; }
# What this test installed is marked, so that a run killed before its removal is cleaned
# up by the next one, and only then.
marker=build/release/.install-test-installed
installed=$(dpkg-query -W -f='${Status} ${Version}' zrconfig 2>/dev/null || true)
if [[ $installed == "install ok installed"* ]]; then
  if [ ! -f "$marker" ] || [ "$(cat "$marker")" != "${installed##* }" ]; then
    echo "package install test skipped: zrconfig ${installed##* } is installed on this machine and not by this" \
         "test; it is left as it is (remove it to run this test)"
    exit 0
  fi
fi
# apt waits for a lock another program holds instead of failing at once.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600 "$@" >/dev/null; }
echo "$version" >"$marker"
apt_get install --no-install-recommends --reinstall "./$deb"
work=$(mktemp -d)
window=""
cleanup() {
  [ -z "$window" ] || kill "$window" 2>/dev/null || true
  apt_get remove zrconfig && rm -f "$marker"
  rm -rf "$work"
}
trap cleanup EXIT

[ "$(command -v zrtool)" = /usr/bin/zrtool ] || fail "zrtool is not on the PATH from /usr/bin"
for program in zrtool zrtool-device zrtool-extra zr-sim zrconfig; do
  env -u DISPLAY "/usr/bin/$program" --version | grep -q "^$program $version (commit " || fail "$program --version"
done
zrtool new "$work/site.zrc" >/dev/null || fail "zrtool new"
zrtool show "$work/site.zrc" SYSPARAM | grep -qx "SYSPARAM DTMFLenMs=80" || fail "zrtool show"
# The installed zrtool finds its helper programs beside it.
zrtool say "Проверка" "$work/say.wav" || fail "zrtool say"
zrtool convert "$work/say.wav" "$work/say.zrm" >/dev/null || fail "zrtool convert"
zrtool flow "$work/site.zrc" --svg "$work/flow.svg" || fail "zrtool flow"

for file in /usr/share/applications/zrconfig.desktop /usr/share/metainfo/zrconfig.metainfo.xml \
            /usr/share/icons/hicolor/48x48/apps/zrconfig.png /usr/share/icons/hicolor/256x256/apps/zrconfig.png \
            /usr/share/icons/hicolor/48x48/mimetypes/application-x-zrconfig.png /usr/share/mime/packages/zrconfig.xml \
            /usr/share/man/man1/zrconfig.1.gz /usr/share/man/man1/zrtool.1.gz /usr/share/man/man1/zr-sim.1.gz \
            /usr/share/bash-completion/completions/zrtool /usr/share/zsh/vendor-completions/_zrtool \
            /usr/share/fish/vendor_completions.d/zrtool.fish /usr/lib/udev/rules.d/99-zr44xx.rules \
            /usr/share/doc/zrconfig/README.md /usr/share/doc/zrconfig/docs/main-window.png; do
  [ -s "$file" ] || fail "missing $file"
done
desktop-file-validate /usr/share/applications/zrconfig.desktop || fail "desktop entry"
appstreamcli validate --no-net --explain /usr/share/metainfo/zrconfig.metainfo.xml >/dev/null || fail "AppStream metadata"
if command -v man >/dev/null; then
  for page in zrconfig zrtool zr-sim; do
    # The page formats without a warning.
    if man -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null | grep -q .; then fail "$page man page"; fi
  done
fi
udevadm verify /usr/lib/udev/rules.d/99-zr44xx.rules >/dev/null 2>&1 || grep -q 'SYMLINK+="zr44xx-%s{serial}"' /usr/lib/udev/rules.d/99-zr44xx.rules || fail "udev rule"
# Completion: commands, then table names.
completions=$(bash -c 'source /usr/share/bash-completion/bash_completion 2>/dev/null; source /usr/share/bash-completion/completions/zrtool
  COMP_WORDS=(zrtool sh); COMP_CWORD=1; _zrtool; echo "${COMPREPLY[*]}"
  COMP_WORDS=(zrtool show '"$work"'/site.zrc SYS); COMP_CWORD=3; _zrtool; echo "${COMPREPLY[*]}"')
echo "$completions" | head -1 | grep -qw show || fail "completion of commands: $completions"
echo "$completions" | tail -1 | grep -qw SYSPARAM || fail "completion of tables: $completions"

# A base is a file type of the desktop, known by its name and by its content, opened by
# zrconfig: a double click in a file manager is GIO's "open".
[ "$(gio info -a standard::content-type "$work/site.zrc" | awk '/content-type/ {print $2}')" = application/x-zrconfig ] ||
  fail "a .zrc is not application/x-zrconfig: $(gio info -a standard::content-type "$work/site.zrc")"
cp "$work/site.zrc" "$work/site-backup"
[ "$(gio info -a standard::content-type "$work/site-backup" | awk '/content-type/ {print $2}')" = application/x-zrconfig ] ||
  fail "a base without its extension is not known by its content"
opener=$(gio mime application/x-zrconfig | sed -n 1p)
grep -q "zrconfig.desktop" <<<"$opener" || fail "zrconfig does not open bases: $opener"
mkdir -p "$work/config/MERO" "$work/data"
printf '[General]\nConfigID=29\n' >"$work/config/MERO/ZRconfig.conf"
XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen gio open "$work/site.zrc"
# The window opened the base when the desktop's recent files name it; it is known by the
# base only this test has, so no other zrconfig on the machine is touched.
for _ in $(seq 100); do
  [ -n "$window" ] || window=$(pgrep -f -- "$work/site.zrc" | head -n 1 || true)
  [ -n "$window" ] && grep -q "file://$work/site.zrc" "$work/data/recently-used.xbel" 2>/dev/null && break
  sleep 0.2
done
grep -q "file://$work/site.zrc" "$work/data/recently-used.xbel" 2>/dev/null || fail "a double click did not open the base"

trap - EXIT
cleanup
[ ! -e /usr/bin/zrtool ] || fail "zrtool left after removal"
echo "package install test passed: $deb"
