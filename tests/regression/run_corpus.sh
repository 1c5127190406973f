#!/usr/bin/env bash
# Runs the shared regression corpus and compares the cases that fail with the
# list of known failures. Fails when any other case fails; skipped (77) when
# the corpus is not there. Usage: run_corpus.sh CHECK_SH KEYLOOM_CLI KNOWN_FAILURES
set -uo pipefail
check=$1
cli=$2
known_list=$3
if [ ! -f "$check" ]; then
  echo "regression corpus not found at $check: skipped"
  exit 77
fi

output=$(bash "$check" "$cli" 2>&1)
status=$?
echo "$output" | tail -n 1
if ! echo "$output" | tail -n 1 | grep -Eq '^[0-9]+ passed, [0-9]+ failed$'; then
  echo "$output"
  echo "the corpus check did not finish (exit $status)"
  exit 1
fi

failing=$(echo "$output" | sed -n 's/^case \([0-9]*\):.*/\1/p' | sort -n)
known=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$known_list" | grep -v '^$' | sort -n)
unexpected=$(comm -23 <(echo "$failing") <(echo "$known") | grep -v '^$')
fixed=$(comm -13 <(echo "$failing") <(echo "$known") | grep -v '^$')

if [ -n "$fixed" ]; then
  echo "now passing, remove from $(basename "$known_list"): $(echo $fixed)"
fi
if [ -n "$unexpected" ]; then
  echo "$output" | grep -E "^case ($(echo $unexpected | tr ' ' '|')):"
  echo "cases failing that are not known failures: $(echo $unexpected)"
  exit 1
fi
echo "no failure beyond the known ones"
