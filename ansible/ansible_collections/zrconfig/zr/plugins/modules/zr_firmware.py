#!/usr/bin/python
# -*- coding: utf-8 -*-
from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
module: zr_firmware
short_description: A ZR44xx unit brought to a firmware image's version
description:
  - In check mode compares the unit's version with the image's (I(version), or the first
    A.BB.CC text in the image) and changes nothing.
  - Otherwise loads the image through the boot loader when the versions differ; done only
    when the unit then reports the image's version.
options:
  image: {description: The firmware image., type: path, required: true}
  version: {description: The image's version when the image does not say it., type: str}
extends_documentation_fragment: [zrconfig.zr.unit]
'''

EXAMPLES = r'''
- zrconfig.zr.zr_firmware:
    port: "{{ zr_port }}"
    image: zr44e106.bin
  delegate_to: localhost
'''

RETURN = r'''
before: {description: The unit's version before., returned: success, type: str}
after: {description: The unit's version after., returned: success, type: str}
'''

import re

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zrconfig.zr.plugins.module_utils.zrtool import (
    MUTUALLY_EXCLUSIVE, Zrtool, facts_of, fail_unit, unit_argument_spec)


def image_version(module):
    if module.params['version']:
        return module.params['version']
    try:
        with open(module.params['image'], 'rb') as image:
            found = re.search(rb'\d\.\d\d\.\d\d', image.read())
    except (IOError, OSError) as error:
        module.fail_json(msg='%s: %s' % (module.params['image'], error))
    if not found:
        module.fail_json(msg='the image names no version A.BB.CC: give version')
    return found.group(0).decode('ascii')


def main():
    spec = unit_argument_spec(image=dict(type='path', required=True), version=dict(type='str'))
    module = AnsibleModule(argument_spec=spec, mutually_exclusive=MUTUALLY_EXCLUSIVE, supports_check_mode=True)
    target = image_version(module)
    with Zrtool(module) as zrtool:
        rc, row = zrtool.fleet('diff')
        if row.get('status') != 'done':
            fail_unit(module, row)
        before = facts_of(row)['firmware']
        if before == target or module.check_mode:
            module.exit_json(changed=before != target, before=before, after=target if module.check_mode else before)
        rc, row = zrtool.fleet('firmware', args=[module.params['image'], '--version', target])
        if row.get('status') != 'done':
            fail_unit(module, row, before=before)
        module.exit_json(changed=True, before=before, after=target, unit=row)


if __name__ == '__main__':
    main()
