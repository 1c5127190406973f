#!/bin/bash
# keyloom-cli report against `wc -w` on the same generated pages, side by side:
# median wall time of RUNS runs and peak memory (maximum resident set size).
#   bash bench/cli_vs_wc.sh [BUILD_FOLDER] [RUNS] [SIZES_IN_MB...]
# Rows: every size in both matching modes with 20 keywords; a 10 MB page with
# 20 and 1,000 keywords (substring mode) and with 20 and 10,000 identical
# keywords, duplicates kept (word-sequence mode).
set -euo pipefail
build=${1:-build}
runs=${2:-5}
shift $(($# > 2 ? 2 : $#))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 10 100)
cli="$build/bin/keyloom-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

generate() { # PATH MEGABYTES
    python3 - "$1" "$2" <<'PY'
import sys
path, megabytes = sys.argv[1], int(sys.argv[2])
words = ("red shoes blue boots walking trail leather comfort sale price summer winter "
         "running hiking sandals socks laces soles heel store").split()
with open(path, "w", newline="") as out:
    out.write('<html>\r\n<head>\r\n<title>Red Shoes and Boots</title>\r\n'
              '<meta name="keywords" content="red shoes, boots, walking">\r\n</head>\r\n<body>\r\n')
    size, i = 0, 0
    while size < megabytes * 1_000_000:
        n = len(words)
        line = '<p class="x">%s %s %s <b>%d</b> %s %s</p>\r\n' % (
            words[i % n], words[(i * 3) % n], words[(i * 7) % n], i % 1000, words[(i * 5) % n], words[(i * 11) % n])
        out.write(line)
        size += len(line)
        i += 1
    out.write('</body>\r\n</html>\r\n')
PY
}

keywords() { # COUNT: the page's words first, then made-up words, comma separated
    python3 - "$1" <<'PY'
import sys
count = int(sys.argv[1])
base = "red shoes,blue boots,walking trail,leather,comfort,sale price,summer,winter,running,hiking".split(",")
made = ["kw%d word%d" % (i, i % 97) for i in range(count)]
print(", ".join((base + made)[:count]))
PY
}

# Runs a command RUNS times; prints "median_seconds peak_kib".
measure() {
    local times=() peak=0 line
    for ((r = 0; r < runs; r++)); do
        local start end
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$work/time" "$@" > /dev/null
        end=$(date +%s%N)
        read -r kib < "$work/time"
        times+=("$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }')")
        ((kib > peak)) && peak=$kib
    done
    line=$(printf '%s\n' "${times[@]}" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    echo "$line $peak"
}

row() { # LABEL PAGE MEGABYTES CLI_ARGS...
    local label=$1 page=$2 megabytes=$3
    shift 3
    read -r wcTime wcPeak < <(measure wc -w "$page")
    read -r kTime kPeak < <(measure "$cli" report "$@" "$page")
    awk -v l="$label" -v kt="$kTime" -v wt="$wcTime" -v kp="$kPeak" -v wp="$wcPeak" -v mb="$megabytes" 'BEGIN {
        ratio = wt > 0 ? kt / wt : 0
        printf "%-44s %8.3f s %8.3f s %6.2f x %8.1f MiB %6.2f x page %7.1f MiB\n",
               l, kt, wt, ratio, kp / 1024, kp * 1024 / (mb * 1000000), wp / 1024 }'
}

printf "%-44s %10s %10s %8s %12s %13s %11s\n" "case" "keyloom" "wc -w" "ratio" "peak" "peak/page" "wc peak"
twenty=$(keywords 20)
for mb in "${sizes[@]}"; do
    generate "$work/page$mb.html" "$mb"
    row "$mb MB, word sequence, 20 keywords" "$work/page$mb.html" "$mb" --keywords "$twenty"
    row "$mb MB, substring, 20 keywords" "$work/page$mb.html" "$mb" --set KeyWords_MatchScanType=0 --keywords "$twenty"
done

[ -f "$work/page10.html" ] || generate "$work/page10.html" 10
thousand=$(keywords 1000)
identical=$(python3 -c 'print(", ".join(["red shoes"] * 10000))')
row "10 MB, substring, 1,000 keywords" "$work/page10.html" 10 --set KeyWords_MatchScanType=0 --keywords "$thousand"
row "10 MB, word sequence, 1,000 keywords" "$work/page10.html" 10 --keywords "$thousand"
row "10 MB, 10,000 identical keywords, kept" "$work/page10.html" 10 \
    --set KeyWords_RemoveDoubleKeyWordListings=0 --keywords "$identical"
row "10 MB, 10,000 identical keywords, removed" "$work/page10.html" 10 \
    --set KeyWords_RemoveDoubleKeyWordListings=1 --keywords "$identical"
