# -*- coding: utf-8 -*-
from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
name: zr_inventory
short_description: The units of a ZRConfig fleet inventory as hosts
description:
  - Reads zrtool's INI inventory (a section [unit NAME] a unit with port, serial, base,
    tags and password) from a file named in a YAML source ending in zr.yml or zr.yaml.
  - Each unit is a host with zr_port, zr_serial, zr_base and zr_password_ref (the
    inventory's reference, never a password), run on the controller; each tag is a group.
options:
  plugin: {description: The plugin's name., required: true, choices: [zrconfig.zr.zr_inventory]}
  path: {description: The INI inventory, relative to the source's folder., required: true, type: str}
'''

EXAMPLES = r'''
# shops.zr.yml
plugin: zrconfig.zr.zr_inventory
path: shops.ini
'''

import os

from ansible.errors import AnsibleParserError
from ansible.module_utils.six.moves import configparser
from ansible.plugins.inventory import BaseInventoryPlugin


class InventoryModule(BaseInventoryPlugin):
    NAME = 'zrconfig.zr.zr_inventory'

    def verify_file(self, path):
        return super(InventoryModule, self).verify_file(path) and path.endswith(('zr.yml', 'zr.yaml'))

    def parse(self, inventory, loader, path, cache=True):
        super(InventoryModule, self).parse(inventory, loader, path, cache)
        self._read_config_data(path)
        source = self.get_option('path')
        if not os.path.isabs(source):
            source = os.path.join(os.path.dirname(path), source)
        parser = configparser.ConfigParser(interpolation=None, strict=False)
        try:
            with open(source) as text:
                parser.read_file(text)
        except (IOError, OSError, configparser.Error) as error:
            raise AnsibleParserError('%s: %s' % (source, error))
        folder = os.path.dirname(os.path.abspath(source))
        for section in parser.sections():
            if not section.startswith('unit '):
                continue
            name = section[len('unit '):].strip()
            unit = parser[section]
            host = self.inventory.add_host(name)
            base = unit.get('base', '')
            values = dict(zr_port=unit.get('port', ''), zr_serial=unit.get('serial', ''),
                          zr_base=base if not base or os.path.isabs(base) else os.path.join(folder, base),
                          zr_password_ref=unit.get('password', ''), ansible_connection='local')
            for key, value in values.items():
                self.inventory.set_variable(host, key, value)
            for tag in [t.strip() for t in unit.get('tags', '').split(',') if t.strip()]:
                self.inventory.add_group(tag)
                self.inventory.add_child(tag, host)
