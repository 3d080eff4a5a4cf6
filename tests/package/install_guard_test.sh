#!/usr/bin/env bash
# The install test leaves alone what a user has on the machine: with a zrconfig installed
# that it did not install, it installs, removes and ends nothing and says why it stopped.
# The package manager and the process tools are stand-ins here that note every call.
set -euo pipefail
cd "$(dirname "$0")/../.."
fail() { echo "install guard test FAILED: $*" >&2; exit 1; }
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
calls=$stubs/calls
# (kill is the shell's own: the skip ends the test before the one kill, of the window it
# opened, could run.)
for tool in apt-get dpkg pkill killall gio; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$calls" >"$stubs/$tool"
  chmod +x "$stubs/$tool"
done
printf '#!/bin/sh\necho "install ok installed 1.0.0"\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\necho 0\n' >"$stubs/id"
chmod +x "$stubs/dpkg-query" "$stubs/id"
mkdir -p build/release
made_deb=""
if ! ls build/release/zrconfig_*.deb >/dev/null 2>&1; then
  made_deb=build/release/zrconfig_0.0.0_amd64.deb
  printf '#!/bin/sh\necho 0.0.0\n' >"$stubs/dpkg-deb"
  chmod +x "$stubs/dpkg-deb"
  : >"$made_deb"
fi
status=0
out=$(PATH=$stubs:$PATH bash tests/package/install_test.sh 2>&1) || status=$?
[ -z "$made_deb" ] || rm -f "$made_deb"
[ "$status" = 0 ] || fail "exit $status: $out"
grep -q "skipped: zrconfig 1.0.0 is installed on this machine and not by this test" <<<"$out" || fail "no reason given: $out"
[ ! -s "$calls" ] || fail "it touched the machine: $(cat "$calls")"
echo "install guard test passed"
