# -*- coding: utf-8 -*-
# The options every module that talks to a unit takes (module_utils/zrtool.py's spec).
from __future__ import absolute_import, division, print_function
__metaclass__ = type


class ModuleDocFragment(object):
    DOCUMENTATION = r'''
options:
  port: {description: "The unit's port: a device, a COM port, or tcp://, rfc2217://, tls:// HOST:PORT.", type: str, required: true}
  name: {description: "The unit's name in its history and in messages.", type: str, default: unit}
  serial: {description: The serial number the unit must report; another unit is refused., type: str}
  password: {description: "The unit's password (no_log); given to zrtool as a reference, never on a command line.", type: str}
  password_ref: {description: "The password as a reference: env:VAR, file:PATH (readable by its owner alone) or keyring:NAME.", type: str}
  ca: {description: The certificate authority of a tls:// server., type: path}
  timeout: {description: Seconds the unit may take., type: int, default: 14400}
  zrtool: {description: The zrtool program to run (on PATH by default)., type: str, default: zrtool}
'''
