#!/usr/bin/env bash
# The modules against zr-sim units (tests/ansible/ansible_test.sh starts them and names
# them in integration_config.yml), then the inventory plugin's hosts in one play: a
# silent unit fails its host only.
set -eux
config=../../integration_config.yml
python=${ANSIBLE_TEST_PYTHON_INTERPRETER:-python3}
ansible-playbook -i ../../inventory modules.yml -e "@$config" "$@"
# Two hosts from the fleet's inventory: one answers, one is silent.
set +e
# Only the program from the test's variables: the hosts' own come from the inventory.
zrtool=$("$python" -c 'import json, sys; print(json.load(open(sys.argv[1]))["zr_zrtool"])' "$config")
ansible-playbook -i fleet.zr.yml fleet.yml -e "zr_zrtool=$zrtool" -e "ansible_python_interpreter=$python" "$@" >fleet.out 2>&1
status=$?
set -e
cat fleet.out
[ "$status" -eq 2 ]  # a host failed, the play went on
grep -E 'good +: ok=[1-9][0-9]* +changed=0 +unreachable=0 +failed=0' fleet.out
grep -E 'silent +: ok=0 +changed=0 +unreachable=0 +failed=1' fleet.out
