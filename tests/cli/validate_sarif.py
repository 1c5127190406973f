#!/usr/bin/env python3
"""Runs `keyloom-cli check --format sarif` on pages and validates each log against
the SARIF 2.1.0 schema parts in tests/data/audit, then checks what the schema cannot:
every result's rule is in the driver's rules at its ruleIndex, its level is what the
JSON output says, and its place matches the JSON output's line, column and offset.

    validate_sarif.py KEYLOOM_CLI SCHEMA PAGE...
"""
import json
import subprocess
import sys

import jsonschema


def run(cli, fmt, pages):
    done = subprocess.run([cli, "check", "--format", fmt, *pages], capture_output=True)
    if done.returncode != 0:
        sys.exit("keyloom-cli check --format %s exited %d: %s" % (fmt, done.returncode, done.stderr.decode()))
    return json.loads(done.stdout)


def main():
    cli, schema_path, pages = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(schema_path) as f:
        schema = json.load(f)
    checker = jsonschema.Draft7Validator(schema, format_checker=jsonschema.draft7_format_checker)
    failures = 0
    groups = [[page] for page in pages] + [pages]
    for group in groups:
        log = run(cli, "sarif", group)
        errors = sorted(checker.iter_errors(log), key=lambda e: list(e.path))
        for error in errors:
            print("%s: %s at %s" % (group, error.message, "/".join(map(str, error.path))))
        failures += len(errors)

        report = run(cli, "json", group)
        expected = [(page["file"], f) for page in report["pages"] for f in page["findings"]]
        driver = log["runs"][0]["tool"]["driver"]
        levels = {"error": "error", "warning": "warning", "notice": "note"}
        across = report.get("siteFindings", [])
        results = log["runs"][0]["results"]
        if len(results) != len(expected) + len(across):
            print("%s: %d results, %d findings and %d across pages" % (group, len(results), len(expected), len(across)))
            failures += 1
        # The findings across pages come last, one result located in each page they name.
        for result, finding in zip(results[len(expected):], across):
            rule = driver["rules"][result["ruleIndex"]]
            uris = [l["physicalLocation"]["artifactLocation"]["uri"] for l in result["locations"]]
            if rule["id"] != result["ruleId"] or result["ruleId"] != finding["code"] or \
                    result["level"] != levels[finding["severity"]] or len(uris) != len(finding["pages"]):
                print("%s: across pages %s: %s" % (group, finding["code"], result))
                failures += 1
        results = results[:len(expected)]
        for result, (file, finding) in zip(results, expected):
            rule = driver["rules"][result["ruleIndex"]]
            region = result["locations"][0]["physicalLocation"]["region"]
            problems = []
            if rule["id"] != result["ruleId"] or result["ruleId"] != finding["code"]:
                problems.append("rule %s / %s / %s" % (rule["id"], result["ruleId"], finding["code"]))
            if result["level"] != levels[finding["severity"]]:
                problems.append("level %s for %s" % (result["level"], finding["severity"]))
            if (region["startLine"], region["startColumn"], region["byteOffset"]) != (
                    finding["line"], finding["column"], finding["offset"]):
                problems.append("region %s" % region)
            for problem in problems:
                print("%s %s: %s" % (file, finding["code"], problem))
            failures += len(problems)
    if failures:
        sys.exit("%d problems" % failures)
    print("SARIF valid for %d logs" % len(groups))


main()
