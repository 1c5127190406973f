#!/bin/bash
# What the site's graph adds to `check FOLDER` on a generated site of PAGES
# linked pages (about 8 KB each, 25 links a page: pages, anchors, images, some
# missing): wall time and peak memory with the graph (the folder) and without it
# (the same pages named with --files-from), in text and JSONL, and what the graph
# adds, for one tool or two side by side (runs interleaved, with and without the
# graph one after the other). SITE=FOLDER measures that folder instead of a
# generated site (a built site, or copies of a manual).
# Usage: bench/site_graph_scale.sh CLI [OTHER_CLI] [PAGES] [RUNS]
set -euo pipefail
source "$(dirname "$0")/cli_tools.sh"
read_tools "$@"
shift ${#tools[@]}
pages=${1:-10000}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
site=${SITE:-$work/site}
[ -n "${SITE:-}" ] || python3 - "$site" "$pages" <<'PY'
import os, random, sys
site, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(24)
words = [''.join(rng.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rng.randint(3, 9))) for _ in range(3000)]
def name(i):
    return 'section%02d/page%05d.html' % (i % 50, i)
for i in range(count):
    path = os.path.join(site, name(i))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    links = []
    for k in range(20):
        j = rng.randrange(count + count // 50)  # a few name no page
        target = '../' + (name(j) if j < count else 'section00/missing%05d.html' % j)
        frag = '#part%d' % rng.randrange(4) if k % 5 == 0 else ''
        links.append('<a href="%s%s">%s</a>' % (target, frag, rng.choice(words)))
    body = []
    for p in range(4):
        body.append('<h2 id="part%d">%s</h2><p>%s</p>' % (p, rng.choice(words), ' '.join(rng.choices(words, k=150))))
    with open(path, 'w') as f:
        f.write('<!DOCTYPE html><html lang="en"><head><title>Page %d %s</title>'
                '<meta name="description" content="About %s and %s, page %d of the generated site.">'
                '<link rel="stylesheet" href="../style.css"><link rel="canonical" href="page%05d.html"></head><body>'
                '<h1>%s</h1><img src="../img/%d.png" alt="x" width="10" height="10">%s<nav>%s</nav></body></html>\n'
                % (i, words[i % 3000], rng.choice(words), rng.choice(words), i, i, words[i % 3000], i % 7,
                   ''.join(body), ' '.join(links)))
open(os.path.join(site, 'style.css'), 'w').write('p{}')
os.makedirs(os.path.join(site, 'img'), exist_ok=True)
for k in range(5):
    open(os.path.join(site, 'img', '%d.png' % k), 'wb').write(b'\x89PNG')
PY
find "$site" -name '*.html' | sort > "$work/list"
echo "site: $(wc -l < "$work/list") pages, $(du -sh --apparent-size "$site" | cut -f1); load: $(cut -d' ' -f1-3 /proc/loadavg)"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
"${tools[0]}" check --format jsonl "$site" > /dev/null 2>&1 || true # warm the page cache
# One run: its wall time in milliseconds and its peak memory in KB.
measure() {
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/one" "$@" > /dev/null 2>&1 || true
  end=$(date +%s%N)
  echo "$(((end - start) / 1000000)) $(tail -1 "$work/one")"
}
printf '%-6s %-50s %9s %9s %8s %12s\n' format tool "with ms" "without" adds "peak MB with"
for format in text jsonl; do
  for t in "${!tools[@]}"; do : > "$work/with$t"; : > "$work/without$t"; done
  for ((run = 0; run < runs; run++)); do
    for t in "${!tools[@]}"; do
      measure "${tools[$t]}" check --format "$format" "$site" >> "$work/with$t"
      measure "${tools[$t]}" check --format "$format" --files-from "$work/list" >> "$work/without$t"
    done
  done
  for t in "${!tools[@]}"; do
    with=$(cut -d' ' -f1 < "$work/with$t" | median)
    without=$(cut -d' ' -f1 < "$work/without$t" | median)
    printf '%-6s %-50s %9s %9s %7s%% %12s\n' "$format" "${tools[$t]}" "$with" "$without" \
      "$(awk -v w="$with" -v o="$without" 'BEGIN { printf "%+.1f", (w / o - 1) * 100 }')" \
      "$(cut -d' ' -f2 < "$work/with$t" | median | awk '{ printf "%.0f", $1 / 1024 }')"
  done
done
