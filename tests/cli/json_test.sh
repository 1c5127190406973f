#!/usr/bin/env bash
# The JSON of keyloom-cli: the first layout (json-v1) gives exactly the bytes it always
# gave, and every document of the current layout (json) is valid against the shipped
# schema, over the test pages, the regression pages when present and several options.
# Usage: json_test.sh KEYLOOM_CLI SOURCE_FOLDER
set -uo pipefail
cli=$1
source=$2
schema=$source/data/schema/keyloom-report-2.schema.json
validate="python3 $source/tests/cli/validate_json.py $schema"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "$*"; failures=$((failures + 1)); }

cd "$source" || exit 1
while IFS=$'\t' read -r name page options; do
  [[ -z $name || $name == \#* ]] && continue
  eval "\"$cli\" report --format json-v1 $options $page" > "$work/$name.json" || fail "$name: exit $?"
  cmp -s "$work/$name.json" "tests/data/cli/json-v1/$name.json" || fail "$name: json-v1 differs from tests/data/cli/json-v1/$name.json"
done < tests/data/cli/json-v1/cases.txt

pages=(examples/sample.html tests/data/pages/*/page.html)
regression=$source/../shared/regression
[ -d "$regression/pages" ] && pages+=("$regression"/pages/*.html)
option_sets=("" "--include-word-count" "--words 5 --keywords 'oak, oak, the, a'" "--words 0 --set KeyWords_MatchScanType=0"
             "--keywords '$(printf 'k%d, ' $(seq 1 30))'")
n=0
for page in "${pages[@]}"; do
  for options in "${option_sets[@]}"; do
    n=$((n + 1))
    eval "\"$cli\" report --format json $options \"$page\"" > "$work/v2-$n.json" 2> /dev/null || fail "$page $options: exit $?"
    [ -s "$work/v2-$n.json" ] || rm -f "$work/v2-$n.json"
  done
done
cat examples/sample.html | "$cli" report --format json --words 3 - > "$work/v2-stdin.json" || fail "standard input: exit $?"
$validate "$work"/v2-*.json || fail "documents do not match the schema"

# The schema itself is a valid 2020-12 schema.
python3 -c "import json, jsonschema, sys; jsonschema.Draft202012Validator.check_schema(json.load(open(sys.argv[1])))" "$schema" \
  || fail "the schema is not valid"
# Every JSON document and JSONL line names a shipped schema and is valid against it.
named=(examples/sample.html tests/data/pages/*/page.html)
"$cli" report --format json examples/sample.html > "$work/named-report.json" || fail "report json: exit $?"
"$cli" report --format jsonl "${named[@]}" > "$work/named-report.jsonl" || fail "report jsonl: exit $?"
"$cli" report --format jsonl - < examples/sample.html > "$work/named-stdin.jsonl" || fail "report jsonl -: exit $?"
"$cli" report --summary json "${named[@]}" > "$work/named-summary.json" || fail "report summary: exit $?"
"$cli" merge --summary json "$work/named-report.jsonl" > "$work/named-merge.json" || fail "merge: exit $?"
"$cli" check --format json examples/sample.html > "$work/named-check-one.json" || fail "check json: exit $?"
"$cli" check --format json "${named[@]}" > "$work/named-check-many.json" || fail "check json over pages: exit $?"
"$cli" check --format jsonl "${named[@]}" examples/sample.html > "$work/named-check.jsonl" || fail "check jsonl: exit $?"
"$cli" check --format jsonl tests/data/site-graph/faults > "$work/named-check-folder.jsonl" || fail "check jsonl folder: exit $?"
"$cli" report --format jsonl --shard 1/2 tests/data/site-graph/faults > "$work/named-shard.jsonl" || fail "report jsonl shard: exit $?"
python3 "$source/tests/cli/validate_named_schemas.py" "$source/data/schema" "$work"/named-* \
  || fail "a document does not match the schema it names"

[ "$failures" -eq 0 ] && echo "json ok ($n documents checked)"
exit $((failures > 0))
