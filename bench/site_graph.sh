#!/bin/bash
# What the site's graph adds to `check FOLDER`: wall time and peak memory with
# the checks across links and without them (the same pages named in a list with
# --files-from make no site, so no graph), over real pages copied COPIES times.
# Usage: bench/site_graph.sh PAGES_FOLDER CLI [COPIES] [RUNS]
#   e.g. bench/site_graph.sh /usr/share/doc/nodejs/api build/bin/keyloom-cli 20 5
set -euo pipefail
pages=$1
cli=$2
copies=${3:-10}
runs=${4:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 1; i <= copies; i++)); do
  mkdir -p "$work/site/copy$i"
  cp -r "$pages"/. "$work/site/copy$i/"
done
echo "site: $(find "$work/site" -name '*.htm*' | wc -l) pages, $("$cli" links "$work/site" | tail -n +2 | wc -l) links"
find "$work/site" -name '*.htm*' | sort > "$work/list"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
"$cli" check --format jsonl "$work/site" > /dev/null || true # warm the page cache
printf '%-10s %10s %14s\n' graph seconds "peak RSS (MB)"
for mode in with without; do
  extra=("$work/site")
  [ "$mode" = without ] && extra=(--files-from "$work/list")
  : > "$work/times"
  for ((run = 0; run < runs; run++)); do
    /usr/bin/time -f '%e %M' -o "$work/one" "$cli" check --format jsonl "${extra[@]}" > /dev/null || true
    cat "$work/one" >> "$work/times"
  done
  printf '%-10s %10s %14s\n' "$mode" "$(cut -d' ' -f1 < "$work/times" | median)" \
    "$(cut -d' ' -f2 < "$work/times" | median | awk '{ printf "%.0f", $1 / 1024 }')"
done
