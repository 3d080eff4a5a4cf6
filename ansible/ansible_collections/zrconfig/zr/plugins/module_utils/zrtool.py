# -*- coding: utf-8 -*-
# The modules' one way to a unit: zrtool on the controller, with --json. A unit's
# commands go through a one-unit fleet inventory written for the call, so that the
# password is a reference (an environment variable of the call, or the inventory's own
# env:/file:/keyring: reference) and never on a command line or in a log.
from __future__ import absolute_import, division, print_function
__metaclass__ = type

import filecmp
import json
import os
import re
import shutil
import tempfile

PASSWORD_VARIABLE = 'ZR_ANSIBLE_PASSWORD'
REFERENCE = re.compile(r'^(env|file|keyring):.+$')


def unit_argument_spec(**more):
    spec = dict(
        port=dict(type='str', required=True),
        name=dict(type='str', default='unit'),
        serial=dict(type='str'),
        password=dict(type='str', no_log=True),
        password_ref=dict(type='str'),
        ca=dict(type='path'),
        timeout=dict(type='int', default=14400),
        zrtool=dict(type='str', default='zrtool'),
    )
    spec.update(more)
    return spec


MUTUALLY_EXCLUSIVE = [['password', 'password_ref']]


class Zrtool(object):
    """zrtool for one module run, in a scratch folder that goes with it."""

    def __init__(self, module):
        self.module = module
        self.program = module.get_bin_path(module.params['zrtool'], required=True)
        self.folder = tempfile.mkdtemp(prefix='zr-ansible-')

    def __enter__(self):
        return self

    def __exit__(self, *error):
        shutil.rmtree(self.folder, ignore_errors=True)

    def environment(self):
        env = {}
        if self.module.params.get('password'):
            env[PASSWORD_VARIABLE] = self.module.params['password']
        return env

    def run(self, args):
        """zrtool's exit status, output and errors."""
        return self.module.run_command([self.program] + list(args), environ_update=self.environment())

    def run_json(self, args):
        """zrtool's JSON document, or the module fails with what zrtool said."""
        rc, out, err = self.run(list(args) + ['--json'])
        try:
            return rc, json.loads(out), err
        except ValueError:
            self.module.fail_json(msg='zrtool said no JSON: %s' % (err.strip() or out.strip()), rc=rc)

    def inventory(self, base=None):
        """A one-unit inventory of the module's unit, and its file."""
        params = self.module.params
        if base is None:
            base = os.path.join(self.folder, 'empty.zrc')
            if not os.path.exists(base):
                rc, out, err = self.run(['new', base])
                if rc != 0:
                    self.module.fail_json(msg='zrtool new: %s' % err.strip(), rc=rc)
        reference = ''
        if params.get('password'):
            reference = 'env:' + PASSWORD_VARIABLE
        elif params.get('password_ref'):
            if not REFERENCE.match(params['password_ref']):
                self.module.fail_json(msg='password_ref is env:VAR, file:PATH or keyring:NAME')
            reference = params['password_ref']
        path = os.path.join(self.folder, 'unit.ini')
        # A value on one line: a newline in one would make another key, "]" in the name
        # another section.
        for key in ('name', 'port', 'serial'):
            if '\n' in (params.get(key) or '') or (key == 'name' and ']' in params[key]):
                self.module.fail_json(msg='%s holds a character an inventory cannot' % key)
        with open(path, 'w') as inventory:
            inventory.write('[unit %s]\nport=%s\nserial=%s\nbase=%s\ntags=\npassword=%s\n' % (
                params['name'], params['port'], params.get('serial') or '', os.path.abspath(base), reference))
        return path

    def fleet(self, command, base=None, args=()):
        """The unit's row of `zrtool fleet COMMAND`, and the run's exit status."""
        inventory = self.inventory(base)
        options = ['--timeout', str(self.module.params['timeout'])]
        if self.module.params.get('ca'):
            options += ['--ca', self.module.params['ca']]
        rc, document, err = self.run_json(['fleet', command, inventory] + list(args) + options)
        units = document.get('units') or []
        if len(units) != 1:
            self.module.fail_json(msg='zrtool fleet %s named no unit: %s' % (command, err.strip()), rc=rc)
        return rc, units[0]

    def last_backup(self, base=None):
        rc, rows, err = self.run_json(['fleet', 'list', self.inventory(base)])
        return rows[0].get('lastBackup') if rc == 0 and rows else None


def facts_of(row):
    facts = row.get('facts') or {}
    return dict(serial=facts.get('serial'), firmware=facts.get('firmware'),
                free_minutes=facts.get('freeMinutes'), clock_skew=facts.get('clockSkew'))


def fail_unit(module, row, **more):
    module.fail_json(msg='%s: %s' % (row.get('status'), row.get('message')), unit=row, **more)


def differences_diff(differences, base):
    """Ansible's diff of a comparison's lines "TABLE KEY: base -> unit"."""
    before, after = [], []
    for line in differences or []:
        where, _, values = line.partition(': ')
        intended, _, held = values.partition(' -> ')
        before.append('%s: %s\n' % (where, held))
        after.append('%s: %s\n' % (where, intended))
    return dict(before=''.join(before), after=''.join(after), before_header='unit', after_header=base)


def same_tree(one, other):
    """Whether two files, or two folders with everything in them, hold the same bytes."""
    if os.path.isdir(one) != os.path.isdir(other):
        return False
    if not os.path.isdir(one):
        return os.path.exists(other) and filecmp.cmp(one, other, shallow=False)
    listing = filecmp.dircmp(one, other)
    if listing.left_only or listing.right_only or listing.funny_files:
        return False
    return all(same_tree(os.path.join(one, name), os.path.join(other, name)) for name in listing.common)


def place_tree(source, target):
    """`source` put where `target` is, the old one removed only once the new one is there."""
    staged = target + '.zr-new'
    old = target + '.zr-old'
    for leftover in (staged, old):
        if os.path.isdir(leftover):
            shutil.rmtree(leftover)
        elif os.path.exists(leftover):
            os.remove(leftover)
    if os.path.isdir(source):
        shutil.copytree(source, staged)
    else:
        shutil.copy2(source, staged)
    if os.path.exists(target):
        os.rename(target, old)
    os.rename(staged, target)
    if os.path.isdir(old):
        shutil.rmtree(old)
    elif os.path.exists(old):
        os.remove(old)
