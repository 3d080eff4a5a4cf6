#!/usr/bin/env bash
# The Ansible collection's tests: ansible-test units, then ansible-test integration
# against zr-sim units (one on its pseudo-terminal, the same one behind a real ser2net, a
# silent one), run from a copy of the collection with the units named in its
# integration_config.yml. At -vvv, the units' password must appear nowhere in the output.
# Ends only the processes it started.
#   ansible_test.sh ZRTOOL ZR_SIM
set -euo pipefail
zrtool=$(realpath "$1")
sim=$(realpath "$2")
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME=$work/data HOME=$work/home  # the units' history and Ansible's files stay here
mkdir -p "$HOME"
password=61735824

collection=$work/ansible_collections/zrconfig/zr
mkdir -p "$(dirname "$collection")"
cp -r "$here/ansible/ansible_collections/zrconfig/zr" "$collection"
cd "$collection"
ansible-test units --local --python 3.11 >"$work/units.out" 2>&1 || { cat "$work/units.out"; exit 1; }

# Starts a unit in this shell (so that its process is ours to end); its terminal in $pty.
start_sim() {
  local name=$1
  shift
  "$sim" "$@" >"$work/$name.pty" 2>"$work/$name.err" &
  pids+=($!)
  for _ in $(seq 200); do [ -s "$work/$name.pty" ] && break; sleep 0.02; done
  pty=$(head -n 1 "$work/$name.pty")
}
start_sim good --serial 4400901 --password "$password" --state "$work/good"
good=$pty
start_sim silent --serial 4400902 --silent
silent=$pty
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf '%%YAML 1.1\n---\nconnection: &unit\n  accepter: tcp,127.0.0.1,%s\n  connector: serialdev,%s,38400n82,local\n  options:\n    kickolduser: false\n    mdns: false\n' \
  "$port" "$good" >"$work/ser2net.yaml"
/usr/sbin/ser2net -n -u -c "$work/ser2net.yaml" 2>/dev/null &
pids+=($!)
for _ in $(seq 200); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.02; done

# The intended base: another DTMF length than the unit's, its password the unit's, and a
# kept test call that ends where the base sends it; a copy whose kept call expects another end.
base=$work/office.zrc
"$zrtool" new "$base" >/dev/null
mkdir -p "$work/office.messages/2000"
sox -n -r 8000 -b 16 -c 1 "$work/office.messages/2000/hello.wav" synth 0.4 sine 440 vol 0.5
"$zrtool" set "$base" MsgTable\(0\) Desc hello.wav SYSPARAM DTMFLenMs 120 SYSPARAM 'Password[1]' "$password" >/dev/null
"$zrtool" lint "$base" >/dev/null
end=$("$zrtool" call "$base" --port 1 --json | python3 -c 'import json, sys; print(json.load(sys.stdin)["end"])')
"$zrtool" call "$base" --port 1 --save silence --expect "$end" >/dev/null
cp "$base" "$work/wrong.zrc"
cp -r "$work/office.messages" "$work/wrong.messages"
"$zrtool" call "$work/wrong.zrc" --port 1 --save other --expect "разъединение" >/dev/null || true
head -c 4096 /dev/zero >"$work/zr44e106.bin"

target=tests/integration/targets/zr_units
# The fleet's password as a file only its owner reads (ansible-test passes no variable of ours).
(umask 077 && printf '%s\n' "$password" >"$work/units.pw")
printf '[unit good]\nport=%s\nserial=4400901\nbase=%s\ntags=shop\npassword=file:%s\n[unit silent]\nport=%s\nserial=4400902\nbase=%s\ntags=shop\npassword=file:%s\n' \
  "$good" "$base" "$work/units.pw" "$silent" "$base" "$work/units.pw" >"$target/fleet.ini"
python3 - "$collection/tests/integration/integration_config.yml" <<PY
import json, sys
json.dump(dict(zr_zrtool="$zrtool", zr_port="$good", zr_network_port="tcp://127.0.0.1:$port", zr_password="$password",
               zr_base="$base", zr_wrong_calls="$work/wrong.zrc", zr_backups="$work/backups", zr_image="$work/zr44e106.bin"),
          open(sys.argv[1], "w"))
PY
status=0
ansible-test integration --local --python 3.11 -vvv >"$work/integration.out" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$work/integration.out"
  exit 1
fi
grep -c '"changed": true' "$work/integration.out" >/dev/null || { echo "FAIL: the modules said nothing at -vvv"; exit 1; }
# The password is the test's extra variable; it may show as that, never in a module's words.
if grep -q -- "$password" "$work/integration.out"; then
  echo "FAIL: the password appears in the output:"
  grep -n -- "$password" "$work/integration.out" | head -5
  exit 1
fi
echo "units: $(grep -E '[0-9]+ passed' "$work/units.out" | tail -1)"
echo "integration: $(grep -cE '^(TASK|ok:|changed:)' "$work/integration.out") lines of tasks, passed"
