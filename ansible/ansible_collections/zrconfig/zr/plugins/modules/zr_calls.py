#!/usr/bin/python
# -*- coding: utf-8 -*-
from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: zr_calls
short_description: The test calls kept with a base, as a check
description:
  - Walks every test call kept with I(base) (zrtool call --all) and fails when one ends
    other than expected. Never changes anything.
options:
  base: {description: The base., type: path, required: true}
  zrtool: {description: The zrtool program to run., type: str, default: zrtool}
'''

EXAMPLES = r'''
- zrconfig.zr.zr_calls:
    base: "bases/{{ inventory_hostname }}.zrc"
  delegate_to: localhost
'''

RETURN = r'''
scenarios: {description: Each kept call with its end and whether it passed., returned: always, type: list}
unreached: {description: What no kept call reaches., returned: always, type: list}
'''

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zrconfig.zr.plugins.module_utils.zrtool import Zrtool


def main():
    module = AnsibleModule(argument_spec=dict(base=dict(type='path', required=True), zrtool=dict(type='str', default='zrtool')),
                           supports_check_mode=True)
    with Zrtool(module) as zrtool:
        rc, document, err = zrtool.run_json(['call', module.params['base'], '--all'])
    failed = [s['name'] for s in document.get('scenarios', []) if not s.get('passed')]
    result = dict(changed=False, scenarios=document.get('scenarios', []), unreached=document.get('unreached', []))
    if rc != 0 or failed:
        module.fail_json(msg='test calls ended other than expected: %s' % ', '.join(failed), **result)
    module.exit_json(**result)


if __name__ == '__main__':
    main()
