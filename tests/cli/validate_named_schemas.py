#!/usr/bin/env python3
"""Validates each JSON document, or each line of a JSONL file, against the schema it
names in its "schema" member: SCHEMA_FOLDER/NAME.schema.json. A document that names
none, or a schema that is not shipped, fails.
Usage: validate_named_schemas.py SCHEMA_FOLDER FILE.json|FILE.jsonl ..."""
import json
import os
import sys

import jsonschema

folder = sys.argv[1]
validators = {}


def validator(name):
    if name not in validators:
        path = os.path.join(folder, name + '.schema.json')
        schema = json.load(open(path, encoding='utf-8'))
        jsonschema.Draft202012Validator.check_schema(schema)
        validators[name] = jsonschema.Draft202012Validator(schema)
    return validators[name]


def documents(path):
    text = open(path, encoding='utf-8').read()
    if path.endswith('.jsonl'):
        return [('%s:%d' % (path, n), line) for n, line in enumerate(text.splitlines(), 1) if line]
    return [(path, text)]


failed = False
checked = 0
for path in sys.argv[2:]:
    for where, text in documents(path):
        document = json.loads(text)
        name = document.get('schema') if isinstance(document, dict) else None
        if not isinstance(name, str):
            print('%s: names no schema' % where)
            failed = True
            continue
        try:
            errors = list(validator(name).iter_errors(document))
        except OSError:
            print('%s: names %s, which is not shipped' % (where, name))
            failed = True
            continue
        checked += 1
        for error in errors:
            failed = True
            print('%s: %s: %s at %s' % (where, name, error.message, '/'.join(str(p) for p in error.absolute_path)))
print('%d documents checked against the schemas they name' % checked)
sys.exit(1 if failed else 0)
