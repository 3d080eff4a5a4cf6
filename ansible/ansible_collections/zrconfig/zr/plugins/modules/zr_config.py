#!/usr/bin/python
# -*- coding: utf-8 -*-
from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: zr_config
short_description: A ZR44xx unit made to hold its intended base
description:
  - Compares the unit with I(base) (values, and message files by content). In check mode
    that is all; with --diff the differences show as Ansible prints them.
  - Otherwise a verified write of what differs (zrtool fleet write --changed); changed only
    when something was written.
options:
  base: {description: The intended base., type: path, required: true}
  replace_files: {description: Replace message files the unit holds under the same name., type: bool, default: true}
  delete_files: {description: Delete message files the base does not name., type: bool, default: false}
  force: {description: Write a base the check finds errors in., type: bool, default: false}
extends_documentation_fragment: [zrconfig.zr.unit]
'''

EXAMPLES = r'''
- zrconfig.zr.zr_config:
    port: "{{ zr_port }}"
    base: "bases/{{ inventory_hostname }}.zrc"
    password_ref: env:SITE_PW
  delegate_to: localhost
'''

RETURN = r'''
differences: {description: "TABLE KEY: base -> unit, before any write.", returned: check mode or --diff, type: list}
tables: {description: Tables written., returned: a write, type: int}
files: {description: Message files written., returned: a write, type: int}
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zrconfig.zr.plugins.module_utils.zrtool import (
    MUTUALLY_EXCLUSIVE, Zrtool, differences_diff, fail_unit, unit_argument_spec)


def main():
    spec = unit_argument_spec(base=dict(type='path', required=True), replace_files=dict(type='bool', default=True),
                              delete_files=dict(type='bool', default=False), force=dict(type='bool', default=False))
    module = AnsibleModule(argument_spec=spec, mutually_exclusive=MUTUALLY_EXCLUSIVE, supports_check_mode=True)
    base = module.params['base']
    result = dict(changed=False)
    with Zrtool(module) as zrtool:
        if module.check_mode or module._diff:
            rc, row = zrtool.fleet('diff', base)
            if row.get('status') != 'done':
                fail_unit(module, row)
            result['differences'] = row.get('differences') or []
            result['changed'] = bool(result['differences'])
            if module._diff:
                result['diff'] = differences_diff(result['differences'], base)
            if module.check_mode or not result['changed']:
                module.exit_json(**result)
        args = ['--changed', '--replace-files', 'yes' if module.params['replace_files'] else 'no',
                '--delete-files', 'yes' if module.params['delete_files'] else 'no']
        if module.params['force']:
            args.append('--force')
        rc, row = zrtool.fleet('write', base, args)
        if row.get('status') != 'done':
            fail_unit(module, row, **result)
        result.update(tables=row.get('tables', 0), files=row.get('files', 0), unit=row)
        result['changed'] = result['tables'] + result['files'] > 0
        module.exit_json(**result)


if __name__ == '__main__':
    main()
