#!/usr/bin/python
# -*- coding: utf-8 -*-
from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: zr_backup
short_description: A verified read of a ZR44xx unit into a base file
description:
  - Reads every table twice and every message file of the unit (zrtool fleet backup, into
    the unit's history), then puts the read base and its message folder at
    I(backup_options.dir_path)/I(backup_options.filename).
  - Changed only when the content differs from what is there; in check mode nothing is put.
options:
  base: {description: The unit's intended base; the backup says its drift from it., type: path}
  backup_options:
    description: Where the base goes.
    type: dict
    required: true
    suboptions:
      dir_path: {description: The folder., type: path, required: true}
      filename: {description: "The base's file name (its messages go beside it, NAME.messages).", type: str}
extends_documentation_fragment: [zrconfig.zr.unit]
'''

EXAMPLES = r'''
- zrconfig.zr.zr_backup:
    port: "{{ zr_port }}"
    password_ref: env:SITE_PW
    backup_options: {dir_path: "backups/{{ inventory_hostname }}"}
  delegate_to: localhost
'''

RETURN = r'''
backup_file: {description: The base file., returned: success, type: str}
snapshot: {description: The snapshot in the unit's history., returned: success, type: str}
'''

import os

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zrconfig.zr.plugins.module_utils.zrtool import (
    MUTUALLY_EXCLUSIVE, Zrtool, facts_of, fail_unit, place_tree, same_tree, unit_argument_spec)


def main():
    spec = unit_argument_spec(base=dict(type='path'), backup_options=dict(
        type='dict', required=True, options=dict(dir_path=dict(type='path', required=True), filename=dict(type='str'))))
    module = AnsibleModule(argument_spec=spec, mutually_exclusive=MUTUALLY_EXCLUSIVE, supports_check_mode=True)
    options = module.params['backup_options']
    filename = options.get('filename') or module.params['name'] + '.zrc'
    if os.path.basename(filename) != filename or not filename.endswith('.zrc'):
        module.fail_json(msg='backup_options.filename is a file name ending in .zrc')
    with Zrtool(module) as zrtool:
        rc, row = zrtool.fleet('backup', module.params['base'])
        if row.get('status') != 'done' or not row.get('snapshot'):
            fail_unit(module, row)
        serial = facts_of(row)['serial']
        read = os.path.join(zrtool.folder, 'read', filename)
        os.makedirs(os.path.dirname(read))
        rc, out, err = zrtool.run(['history', '--serial', serial, 'restore', row['snapshot'], read])
        if rc != 0:
            module.fail_json(msg='zrtool history restore: %s' % err.strip(), rc=rc)
        target = os.path.join(options['dir_path'], filename)
        messages = filename[:-len('.zrc')] + '.messages'
        pairs = [(read, target), (os.path.join(os.path.dirname(read), messages), os.path.join(options['dir_path'], messages))]
        changed = not all(same_tree(one, other) for one, other in pairs if os.path.exists(one))
        if changed and not module.check_mode:
            if not os.path.isdir(options['dir_path']):
                os.makedirs(options['dir_path'])
            # The messages first: the base file never names messages that are not there.
            for one, other in reversed(pairs):
                if os.path.exists(one):
                    place_tree(one, other)
        module.exit_json(changed=changed, backup_file=target, snapshot=row['snapshot'], unit=row)


if __name__ == '__main__':
    main()
