#!/bin/bash
# Pages per second and peak memory of `report --summary csv` over a generated
# site of 10,000 pages of 20-200 KB, with 1, 2, 4, 8 jobs and all cores.
# Usage: bench/site_run.sh build/bin/keyloom-cli [PAGES] [FOLDER]
# The site is made once in FOLDER (default /tmp/keyloom-site-bench) and kept for
# later runs; the first run over it is discarded so every figure reads from the
# page cache.
set -euo pipefail
cli=$1
pages=${2:-10000}
site=${3:-/tmp/keyloom-site-bench}

if [ ! -f "$site/.complete-$pages" ]; then
  rm -rf "$site"
  python3 - "$site" "$pages" <<'PY'
import os, random, sys
site, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(16)
vocabulary = [''.join(rng.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rng.randint(3, 10))) for _ in range(5000)]
for i in range(count):
    folder = os.path.join(site, 'section%02d' % (i % 40), 'part%d' % (i % 7))
    os.makedirs(folder, exist_ok=True)
    size = rng.randint(20_000, 200_000)
    head = ('<html><head><title>Page %d about %s</title>\n'
            '<meta name="description" content="A page about %s and %s">\n'
            '<meta name="keywords" content="%s, %s, %s"></head><body>\n'
            % (i, vocabulary[i % 5000], rng.choice(vocabulary), rng.choice(vocabulary),
               rng.choice(vocabulary), rng.choice(vocabulary), rng.choice(vocabulary)))
    parts, length = [head], len(head)
    while length < size:
        sentence = '<p>' + ' '.join(rng.choices(vocabulary, k=rng.randint(8, 30))) + '.</p>\n'
        parts.append(sentence)
        length += len(sentence)
    parts.append('</body></html>\n')
    with open(os.path.join(folder, 'page%05d.html' % i), 'w') as f:
        f.write(''.join(parts))
PY
  touch "$site/.complete-$pages"
fi
echo "site: $pages pages, $(du -sh --apparent-size "$site" | cut -f1), largest $(find "$site" -name '*.html' -printf '%s\n' | sort -n | tail -1) bytes"

"$cli" report --summary csv --jobs "$(nproc)" "$site" > /dev/null # warm the page cache
all=$(nproc)
base=""
printf '%-6s %10s %12s %9s %14s\n' jobs seconds pages/s speed-up "peak RSS (MB)"
for jobs in 1 2 4 8 "$all"; do
  stats=$( { /usr/bin/time -f '%e %M' "$cli" report --summary csv --jobs "$jobs" "$site" > /dev/null; } 2>&1 | tail -1)
  seconds=${stats% *}
  kb=${stats#* }
  rate=$(awk -v p="$pages" -v s="$seconds" 'BEGIN { printf "%.0f", p / s }')
  [ -z "$base" ] && base=$rate
  printf '%-6s %10s %12s %9s %14s\n' "$jobs" "$seconds" "$rate" \
    "$(awk -v r="$rate" -v b="$base" 'BEGIN { printf "%.2f", r / b }')" "$((kb / 1024))"
done
