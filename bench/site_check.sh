#!/bin/bash
# Wall time, CPU time and peak memory of `check --format jsonl` over a folder of real
# pages copied COPIES times, with several --jobs, for one command-line tool or
# two side by side (their runs interleaved, so a busy machine slows both alike;
# their outputs must be the same bytes).
# Usage: bench/site_check.sh PAGES_FOLDER CLI [OTHER_CLI] [COPIES] [RUNS]
#   e.g. bench/site_check.sh ../shared/regression/pages old/keyloom-cli build/bin/keyloom-cli 12 5
# Prints the median of RUNS runs for each tool and each number of jobs: wall,
# user and system seconds (CPU time tells contention from waiting: more user
# time at more jobs is work slowed down, less wall gain than jobs is waiting).
set -euo pipefail
pages=$1
first=$2
second=${3:-}
copies=${4:-12}
runs=${5:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((i = 1; i <= copies; i++)); do
  mkdir -p "$work/site/copy$i"
  cp "$pages"/* "$work/site/copy$i/"
done
echo "site: $(find "$work/site" -type f | wc -l) pages, $(du -sh --apparent-size "$work/site" | cut -f1)"
tools=("$first")
[ -n "$second" ] && tools+=("$second")

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$first" check --format jsonl --jobs "$(nproc)" "$work/site" > /dev/null # warm the page cache
# The yardstick: reading the same files with cat and counting their words.
for ((run = 0; run < runs; run++)); do
  /usr/bin/time -o "$work/time" -f '%e' bash -c "find '$work/site' -type f -print0 | xargs -0 cat | wc -w > /dev/null"
  cat "$work/time" >> "$work/times-wc"
done
echo "find | xargs cat | wc -w: $(median < "$work/times-wc") s (median of $runs)"
printf '%-6s %-50s %10s %8s %8s %14s\n' jobs tool seconds user sys "peak RSS (MB)"
for jobs in 1 2 4 8 "$(nproc)"; do
  for ((run = 0; run < runs; run++)); do
    for t in "${!tools[@]}"; do
      /usr/bin/time -o "$work/time" -f '%e %M %U %S' "${tools[$t]}" check --format jsonl --jobs "$jobs" "$work/site" \
        > "$work/out$t" 2> "$work/err$t"
      cat "$work/time" >> "$work/times$t-$jobs"
    done
    if [ -n "$second" ] && ! cmp -s "$work/out0" "$work/out1"; then
      echo "the two tools wrote different output with --jobs $jobs" >&2
      exit 1
    fi
  done
  for t in "${!tools[@]}"; do
    seconds=$(cut -d' ' -f1 "$work/times$t-$jobs" | median)
    kb=$(cut -d' ' -f2 "$work/times$t-$jobs" | median)
    user=$(cut -d' ' -f3 "$work/times$t-$jobs" | median)
    sys=$(cut -d' ' -f4 "$work/times$t-$jobs" | median)
    printf '%-6s %-50s %10s %8s %8s %14s\n' "$jobs" "${tools[$t]}" "$seconds" "$user" "$sys" "$((kb / 1024))"
  done
done
