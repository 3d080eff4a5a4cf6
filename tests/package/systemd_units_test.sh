#!/usr/bin/env bash
# The package's systemd units pass systemd-analyze verify as an instance of a fleet (with
# this build's zrtool in place of /usr/bin/zrtool), the failure unit they name exists, the
# timer starts the backup, and the backup's command line is one zrtool takes.
#   systemd_units_test.sh ZRTOOL
set -euo pipefail
zrtool=$(realpath "$1")
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for unit in "$here"/packaging/systemd/*; do
  sed "s|/usr/bin/zrtool|$zrtool|g" "$unit" >"$work/$(basename "$unit")"
done
cd "$work"
cp zrconfig-fleet-backup@.service zrconfig-fleet-backup@office.service
cp zrconfig-fleet-backup@.timer zrconfig-fleet-backup@office.timer
systemd-analyze verify --man=no zrconfig-fleet-backup@office.service zrconfig-fleet-backup@office.timer \
  zrconfig-fleet-failure@zrconfig-fleet-backup@office.service.service >verify.out 2>&1 ||
  fail "systemd-analyze verify: $(cat verify.out)"
[ ! -s verify.out ] || fail "systemd-analyze verify said: $(cat verify.out)"
on_failure=$(sed -n 's/^OnFailure=\(.*\)@%n.service$/\1@.service/p' zrconfig-fleet-backup@.service)
[ -n "$on_failure" ] && [ -f "$on_failure" ] || fail "OnFailure names no unit of the package: $on_failure"
grep -q '^OnCalendar=' zrconfig-fleet-backup@.timer || fail "the timer has no calendar"
grep -q '^WantedBy=timers.target' zrconfig-fleet-backup@.timer || fail "the timer is not enabled with the timers"

# The service's commands, as systemd would run them for the instance "office" in its state
# folder: zrtool takes them (an empty inventory is its own usage error, not an option's).
mkdir -p state/fleets state/metrics
for line in $(grep -E '^Exec(Start|StopPost)=' zrconfig-fleet-backup@.service | cut -d= -f2- | tr ' ' '\037'); do
  command=$(echo "$line" | tr '\037' ' ' | sed 's/^-//; s/%i/office/g; s/\$ZR_FLEET_OPTIONS//')
  said=$(cd state && XDG_DATA_HOME=$work/data $command 2>&1) && status=0 || status=$?
  [[ "$said" == *"fleets/office.ini"* ]] || fail "$command said: $said"
  [[ "$said" != *"usage"* && "$said" != *"использование"* && "$said" != *"unknown"* && "$said" != *"неизвестн"* ]] || fail "$command: $said"
done
exit "$failures"
