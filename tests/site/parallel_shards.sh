#!/bin/bash
# Four shards of one site run through GNU parallel, merged: the summary must be
# byte for byte the summary of one run over the whole site. Then a site with a
# fault of each kind, robots.txt and sitemaps, checked in three shards with
# --rule and --start and merged where the site's folder cannot be reached: the
# same findings as one run.
# Usage: parallel_shards.sh KEYLOOM_CLI SOURCE_FOLDER
set -euo pipefail
cli=$1
source=$2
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

faults=$work/faults
cp -r "$source/tests/data/site-graph/faults" "$faults"
steer=(--base-url https://example.org/ --rule link-broken=warning --rule page-orphan=notice --start deep/1.html)
merge_steer=("${steer[@]:2}")
"$cli" check --format json "${steer[@]}" "$faults" > "$work/one-check.json" || true
"$cli" check --format jsonl "${steer[@]}" "$faults" > "$work/whole.jsonl" || true
"$cli" merge --summary json "${merge_steer[@]}" "$work/whole.jsonl" > "$work/faults-whole.json"
parallel --will-cite --halt now,fail=1 \
  "$cli" check --format jsonl --shard {}/3 "${steer[@]}" "$faults" '>' "$work/faults{}.jsonl" '||' true ::: 1 2 3
mv "$faults" "$work/unreachable" # the merging machine has no copy of the site
"$cli" merge --summary json "${merge_steer[@]}" "$work"/faults[123].jsonl > "$work/faults-merged.json"
cmp "$work/faults-whole.json" "$work/faults-merged.json"
for code in sitemap-url-missing sitemap-invalid sitemap-disallowed-listed sitemap-noindex-listed; do
  grep -q "\"$code\"" "$work/faults-merged.json" || { echo "merge misses $code"; exit 1; }
done
# Each page's counts are those of the one check run, the rules and start pages included.
python3 - "$work/one-check.json" "$work/faults-merged.json" <<'PY'
import json, sys
one = {p["file"]: p["counts"] for p in json.load(open(sys.argv[1]))["pages"]}
merged = json.load(open(sys.argv[2]))["pages"]
assert len(merged) == len(one), (len(merged), len(one))
for page in merged:
    counts = one[page["file"]]
    got = (page["errors"], page["warnings"], page["notices"])
    want = (counts["error"], counts["warning"], counts["notice"])
    assert got == want, (page["file"], got, want)
PY
# Without the crawler files the shards carry, or without the same rules, merge finds otherwise.
for s in 1 2 3; do grep -v '^{"siteFiles"' "$work/faults$s.jsonl" > "$work/bare$s.jsonl"; done
"$cli" merge --summary json "${merge_steer[@]}" "$work"/bare[123].jsonl > "$work/faults-bare.json"
! cmp -s "$work/faults-whole.json" "$work/faults-bare.json" || { echo "the carried files changed nothing"; exit 1; }
"$cli" merge --summary json "$work"/faults[123].jsonl > "$work/faults-standard.json"
! cmp -s "$work/faults-whole.json" "$work/faults-standard.json" || { echo "--rule and --start changed nothing"; exit 1; }
echo "3 shards of the faults site merged without the folder: the findings of one run"
