#!/usr/bin/env bash
# zrtool.exe under Wine reaches a unit behind a real serial server: zr-sim behind ser2net,
# raw TCP, RFC 2217 and TLS (the test's own authority); each time it names the unit's
# serial number, and a read through RFC 2217 gives the base the Linux zrtool reads.
#   wine_network_test.sh NATIVE_BUILD ZRTOOL_EXE
set -euo pipefail
native=$(realpath "$1")
exe=$(realpath "$2")
here=$(cd "$(dirname "$0")/../.." && pwd)
sim=$native/src/sim/zr-sim
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zrconfig-wine}
work=$(mktemp -d)
export XDG_DATA_HOME=$work/native-data
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
wine_zrtool() { "$here/scripts/wine-run.sh" "$exe" "$@"; }
# A port nobody listens on.
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# The authority and the server's certificate, for the TLS server.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=zr-test-ca" -keyout ca.key -out ca.pem 2>/dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout site.key -out site.csr 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1\n' >san.ext
openssl x509 -req -in site.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile san.ext -out site.pem 2>/dev/null

"$sim" --serial 4400999 >sim.pty 2>sim.err &
pids+=($!)
for _ in $(seq 100); do [ -s sim.pty ] && break; sleep 0.05; done
pty=$(head -1 sim.pty)

for kind in raw rfc2217 tls; do
  port=$(free_port)
  case $kind in
    raw) layer="" scheme=tcp extra=() ;;
    rfc2217) layer="telnet(rfc2217)," scheme=rfc2217 extra=() ;;
    tls) layer="ssl(key=$work/site.key,cert=$work/site.pem)," scheme=tls extra=(--ca "Z:$work/ca.pem") ;;
  esac
  printf '%%YAML 1.1\n---\nconnection: &unit\n  accepter: %stcp,127.0.0.1,%s\n  connector: serialdev,%s,38400n82,local\n  options:\n    kickolduser: false\n    mdns: false\n' \
    "$layer" "$port" "$pty" >"$kind.yaml"
  /usr/sbin/ser2net -n -u -c "$kind.yaml" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.05; done
  said=$(wine_zrtool info --port "$scheme://127.0.0.1:$port" "${extra[@]}" 2>&1 | tr -d '\r') || fail "$kind: $said"
  [[ "$said" == *4400999* ]] || fail "$kind: zrtool.exe info did not name the unit: $said"
  if [ "$kind" = rfc2217 ]; then
    wine_zrtool read wine.zrc --port "$scheme://127.0.0.1:$port" >wine-read.out 2>&1 || fail "rfc2217 read: $(cat wine-read.out)"
    "$native/src/cli/zrtool" read linux.zrc --port "$pty" >linux-read.out 2>&1 || fail "Linux read: $(cat linux-read.out)"
    cmp -s wine.zrc linux.zrc || fail "the bases read through RFC 2217 and over the line differ"
  fi
  kill "${pids[-1]}"
  wait "${pids[-1]}" 2>/dev/null || true
done
exit "$failures"
