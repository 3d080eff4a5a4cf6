# -*- coding: utf-8 -*-
# The modules' zrtool helper without a unit: the inventory it writes never holds a
# password, a fleet row is read from zrtool's JSON, differences become Ansible's diff, and
# a backup's folder is compared and replaced whole.
from __future__ import absolute_import, division, print_function
__metaclass__ = type

import json
import os

import pytest

from ansible_collections.zrconfig.zr.plugins.module_utils import zrtool


class FakeModule(object):
    def __init__(self, **params):
        self.params = dict(name='shop', port='/dev/pts/9', serial='', password=None, password_ref=None, ca=None,
                           timeout=60, zrtool='zrtool')
        self.params.update(params)
        self.calls = []
        self.replies = []

    def get_bin_path(self, name, required=False):
        return '/usr/bin/' + name

    def run_command(self, args, environ_update=None):
        self.calls.append((args, dict(environ_update or {})))
        return self.replies.pop(0) if self.replies else (0, '', '')

    def fail_json(self, **result):
        raise AssertionError(result['msg'])


@pytest.mark.parametrize('params, reference, variable', [
    (dict(password='24681357'), 'env:ZR_ANSIBLE_PASSWORD', '24681357'),
    (dict(password_ref='file:/etc/zr/shop.pw'), 'file:/etc/zr/shop.pw', None),
    (dict(), '', None),
])
def test_the_inventory_holds_a_reference_and_the_password_only_the_environment(params, reference, variable):
    module = FakeModule(**params)
    with zrtool.Zrtool(module) as tool:
        module.replies = [(0, '', ''), (1, json.dumps({'units': [{'name': 'shop', 'status': 'failed', 'message': 'x'}]}), '')]
        rc, row = tool.fleet('diff')
        text = open(os.path.join(tool.folder, 'unit.ini')).read()
        folder = tool.folder
    assert 'password=%s\n' % reference in text
    assert '24681357' not in text
    args, env = module.calls[-1]
    assert args[:3] == ['/usr/bin/zrtool', 'fleet', 'diff'] and '--json' in args
    assert all('24681357' not in a for a in args)
    assert env.get(zrtool.PASSWORD_VARIABLE) == variable
    assert (rc, row['status']) == (1, 'failed')
    assert not os.path.exists(folder)


def test_a_reference_that_is_none_and_a_name_that_would_break_the_inventory_are_refused():
    with pytest.raises(AssertionError, match='password_ref'):
        with zrtool.Zrtool(FakeModule(password_ref='hunter2')) as tool:
            tool.inventory('/b.zrc')
    with pytest.raises(AssertionError, match='name'):
        with zrtool.Zrtool(FakeModule(name='a]\nport=x')) as tool:
            tool.inventory('/b.zrc')


def test_differences_read_as_ansibles_diff():
    diff = zrtool.differences_diff(['SYSPARAM DTMFLenMs: 120 -> 80', 'MENU(0) Desc: Склад -> '], 'office.zrc')
    assert diff['before'] == 'SYSPARAM DTMFLenMs: 80\nMENU(0) Desc: \n'
    assert diff['after'] == 'SYSPARAM DTMFLenMs: 120\nMENU(0) Desc: Склад\n'
    assert diff['after_header'] == 'office.zrc'


def test_a_folder_is_compared_and_replaced_whole(tmp_path):
    new, old = tmp_path / 'new', tmp_path / 'old'
    for folder, content in ((new, b'one'), (old, b'one')):
        (folder / '2000').mkdir(parents=True)
        (folder / '2000' / 'a.wav').write_bytes(content)
    assert zrtool.same_tree(str(new), str(old))
    (new / '2000' / 'a.wav').write_bytes(b'two')
    assert not zrtool.same_tree(str(new), str(old))
    (old / '2000' / 'stale.wav').write_bytes(b'x')
    zrtool.place_tree(str(new), str(old))
    assert zrtool.same_tree(str(new), str(old))
    assert sorted(os.listdir(str(tmp_path))) == ['new', 'old']
