#!/usr/bin/python
# -*- coding: utf-8 -*-
from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: zr_facts
short_description: What a ZR44xx unit says of itself
description:
  - Logs in to the unit through zrtool on the controller (zrtool fleet facts) and sets its
    serial number, firmware, free minutes, clock skew and the time of its last complete
    backup as facts; with I(base) it reads the whole unit to compare it too (fleet diff).
  - Never changes the unit.
options:
  base: {description: A base to compare the unit with; its drift is a fact then., type: path}
extends_documentation_fragment: [zrconfig.zr.unit]
'''

EXAMPLES = r'''
- zrconfig.zr.zr_facts:
    port: "{{ zr_port }}"
    password_ref: env:SITE_PW
  delegate_to: localhost
'''

RETURN = r'''
ansible_facts:
  description: zr_serial, zr_firmware, zr_free_minutes, zr_clock_skew, zr_last_backup, and zr_drift with a base.
  returned: success
  type: dict
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zrconfig.zr.plugins.module_utils.zrtool import (
    MUTUALLY_EXCLUSIVE, Zrtool, facts_of, fail_unit, unit_argument_spec)


def main():
    module = AnsibleModule(argument_spec=unit_argument_spec(base=dict(type='path')),
                           mutually_exclusive=MUTUALLY_EXCLUSIVE, supports_check_mode=True)
    with Zrtool(module) as zrtool:
        rc, row = zrtool.fleet('diff' if module.params['base'] else 'facts', module.params['base'])
        if row.get('status') != 'done':
            fail_unit(module, row)
        facts = dict(('zr_' + key, value) for key, value in facts_of(row).items())
        facts['zr_last_backup'] = zrtool.last_backup(module.params['base'])
        if module.params['base']:
            facts['zr_drift'] = len(row.get('differences') or [])
        module.exit_json(changed=False, ansible_facts=facts)


if __name__ == '__main__':
    main()
