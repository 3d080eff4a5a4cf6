# -*- coding: utf-8 -*-
# Every module's documentation reads as YAML and, with the unit options' fragment, names
# each option the module takes: ansible-doc and the docs site show what it does.
from __future__ import absolute_import, division, print_function
__metaclass__ = type

import ast
import os

import pytest
import yaml

from ansible_collections.zrconfig.zr.plugins.doc_fragments.unit import ModuleDocFragment
from ansible_collections.zrconfig.zr.plugins.module_utils.zrtool import unit_argument_spec

FOLDER = os.path.join(os.path.dirname(__file__), '..', '..', '..', '..', 'plugins', 'modules')
MODULES = sorted(name[:-3] for name in os.listdir(FOLDER) if name.endswith('.py'))


def strings(module):
    tree = ast.parse(open(os.path.join(FOLDER, module + '.py')).read())
    return dict((node.targets[0].id, node.value.value) for node in tree.body
                if isinstance(node, ast.Assign) and isinstance(node.value, ast.Constant) and isinstance(node.value.value, str))


@pytest.mark.parametrize('module', MODULES)
def test_the_documentation_reads_and_names_every_option(module):
    texts = strings(module)
    documentation = yaml.safe_load(texts['DOCUMENTATION'])
    yaml.safe_load(texts['EXAMPLES'])
    yaml.safe_load(texts['RETURN'])
    assert documentation['module'] == module
    options = set(documentation['options'])
    if 'zrconfig.zr.unit' in documentation.get('extends_documentation_fragment', []):
        options |= set(yaml.safe_load(ModuleDocFragment.DOCUMENTATION)['options'])
        assert set(unit_argument_spec()) <= options
    source = open(os.path.join(FOLDER, module + '.py')).read()
    for option in options:
        assert option in source or option in unit_argument_spec(), option
