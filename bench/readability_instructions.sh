#!/bin/bash
# What --readability adds to `check` in instructions (valgrind's callgrind,
# counted over all threads): exact however busy the machine is, where wall
# times are not. Measures the largest page of PAGES_FOLDER and a tiny page
# (the fixed cost of a process: patterns, break rules, word lists), with and
# without readability, for each command-line tool given.
# Usage: bench/readability_instructions.sh PAGES_FOLDER CLI [OTHER_CLI...]
set -euo pipefail
pages=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
largest=$(find "$pages" -type f -printf '%s %p\n' | sort -n | tail -1 | cut -d' ' -f2-)
printf '<html lang="en"><body><p>The cat sat on the mat. It was happy.</p></body></html>' > "$work/tiny.html"

instructions() { # tool, page, flag...
  local tool=$1 page=$2
  shift 2
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$tool" check "$@" "$page" 2>&1 > /dev/null |
    awk '/refs:/ { gsub(",", "", $NF); print $NF }'
}

printf '%-44s %-10s %14s %14s %14s\n' tool page plain readability added
for tool in "$@"; do
  for page in "$largest" "$work/tiny.html"; do
    plain=$(instructions "$tool" "$page")
    with=$(instructions "$tool" "$page" --readability)
    printf '%-44s %-10s %14s %14s %14s\n' "$tool" "$(basename "$page")" "$plain" "$with" "$((with - plain))"
  done
done
