#!/bin/bash
# Writes `check --readability --format json` of every page in PAGES_FOLDER, in
# the page's own language and with --language for each of the ten, into
# OUT_FOLDER (one file each), so two builds can be compared with `diff -r`.
# Usage: bench/readability_outputs.sh CLI PAGES_FOLDER OUT_FOLDER [JOBS]
set -euo pipefail
cli=$(realpath "$1")
pages=$2
out=$3
jobs=${4:-4}
mkdir -p "$out"
export cli out
find "$pages" -maxdepth 1 -type f -name '*.htm*' -print0 |
  xargs -0 -P "$jobs" -n 1 bash -c '
    page=$1
    name=$(basename "$page")
    "$cli" check --readability --format json "$page" > "$out/$name.page.json" 2>&1 || true
    for language in en de fr es it nl pt ru pl sv; do
      "$cli" check --readability --format json --language "$language" "$page" > "$out/$name.$language.json" 2>&1 || true
    done' _
echo "$(find "$out" -type f | wc -l) outputs in $out"
