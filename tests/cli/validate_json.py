#!/usr/bin/env python3
"""Validates JSON documents (files, or standard input when none) against a JSON Schema.
Usage: validate_json.py SCHEMA [FILE...]; prints each failure and exits 1 when any."""
import json
import sys

import jsonschema

schema = json.load(open(sys.argv[1], encoding='utf-8'))
validator = jsonschema.Draft202012Validator(schema)
documents = [(name, open(name, encoding='utf-8').read()) for name in sys.argv[2:]] or [('-', sys.stdin.read())]
failed = False
for name, text in documents:
    for error in validator.iter_errors(json.loads(text)):
        failed = True
        print('%s: %s at %s' % (name, error.message, '/'.join(str(p) for p in error.absolute_path)))
sys.exit(1 if failed else 0)
