# -*- coding: utf-8 -*-
# The fleet's INI inventory as Ansible's hosts: each unit a host run on the controller, its
# port, serial, base (beside the inventory) and password reference as variables, its tags
# as groups.
from __future__ import absolute_import, division, print_function
__metaclass__ = type

from ansible.inventory.data import InventoryData
from ansible.parsing.dataloader import DataLoader
from ansible.plugins.loader import inventory_loader


def test_units_become_hosts_with_their_references_and_tags_as_groups(tmp_path):
    (tmp_path / 'shops.ini').write_text(
        '[fleet]\ngit=backups\n'
        '[unit north1]\nport=tcp://10.1.0.7:4001\nserial=4400101\nbase=bases/north.zrc\ntags=north,canary\npassword=env:NORTH_PW\n'
        '[unit south]\nport=/dev/ttyUSB0\nserial=\nbase=/srv/south.zrc\ntags=\npassword=\n')
    source = tmp_path / 'shops.zr.yml'
    source.write_text('plugin: zrconfig.zr.zr_inventory\npath: shops.ini\n')
    plugin = inventory_loader.get('zrconfig.zr.zr_inventory')
    assert plugin.verify_file(str(source))
    assert not plugin.verify_file(str(tmp_path / 'shops.ini'))
    inventory = InventoryData()
    plugin.parse(inventory, DataLoader(), str(source), cache=False)
    north = inventory.get_host('north1').get_vars()
    assert north['zr_port'] == 'tcp://10.1.0.7:4001'
    assert north['zr_base'] == str(tmp_path / 'bases' / 'north.zrc')
    assert north['zr_password_ref'] == 'env:NORTH_PW'
    assert north['ansible_connection'] == 'local'
    assert inventory.get_host('south').get_vars()['zr_base'] == '/srv/south.zrc'
    assert sorted(h.name for h in inventory.groups['north'].get_hosts()) == ['north1']
    assert 'fleet' not in inventory.hosts
