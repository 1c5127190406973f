#!/bin/bash
# Four shards of one site run through GNU parallel, merged: the summary must be
# byte for byte the summary of one run over the whole site.
# Usage: parallel_shards.sh KEYLOOM_CLI
set -euo pipefail
cli=$1
command -v parallel >/dev/null || { echo "GNU parallel is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
site=$work/site
for i in $(seq 0 59); do
  mkdir -p "$site/part$((i % 5))"
  title="Page $i"
  (( i % 17 == 3 )) && title="Same Title"
  printf '<html><head><title>%s</title><meta name="description" content="About %d"></head><body>%s</body></html>' \
    "$title" "$i" "$(seq -s ' word' 0 $((i * 7)))" > "$site/part$((i % 5))/page$i.html"
done

"$cli" report --summary csv "$site" > "$work/whole.csv"
"$cli" report --summary json "$site" > "$work/whole.json"

parallel --will-cite --halt now,fail=1 \
  "$cli" report --format jsonl --jobs 2 --shard {}/4 "$site" '>' "$work/shard{}.jsonl" ::: 1 2 3 4

"$cli" merge --summary csv "$work"/shard*.jsonl > "$work/merged.csv"
"$cli" merge --summary json "$work"/shard*.jsonl > "$work/merged.json"

lines=$(cat "$work"/shard*.jsonl | wc -l)
[ "$lines" -eq 60 ] || { echo "the shards hold $lines pages, not 60"; exit 1; }
for s in 1 2 3 4; do
  [ -s "$work/shard$s.jsonl" ] || { echo "shard $s is empty"; exit 1; }
done
cmp "$work/whole.csv" "$work/merged.csv"
cmp "$work/whole.json" "$work/merged.json"
grep -q site-duplicate-title "$work/merged.csv"
echo "4 shards merged: the same summary as one run"
