#!/bin/bash
# Wall time, peak memory and summary size of `report --summary csv` over sites
# of N empty pages (every page has the same, missing title: the case where a
# summary cell naming every other page grows with the square of the pages), for
# one command-line tool or two side by side, their runs interleaved.
# Usage: bench/site_summary_scale.sh CLI [OTHER_CLI] [COUNTS...]
#   e.g. bench/site_summary_scale.sh old/keyloom-cli build/bin/keyloom-cli 8000 10000 100000
set -euo pipefail
source "$(dirname "$0")/cli_tools.sh"
read_tools "$@"
shift ${#tools[@]}
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(10000 100000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-8s %-50s %10s %14s %12s\n' pages tool seconds "peak RSS (MB)" "CSV (KB)"
for count in "${counts[@]}"; do
  site="$work/site$count"
  mkdir -p "$site"
  (cd "$site" && for ((i = 0; i < count; i += 1000)); do
    mkdir -p "d$i"
    (cd "d$i" && touch $(seq -f 'p%06g.html' "$i" $((i + 999 < count - 1 ? i + 999 : count - 1))))
  done)
  for t in "${!tools[@]}"; do
    /usr/bin/time -o "$work/time" -f '%e %M' "${tools[$t]}" report --summary csv "$site" > "$work/out" 2> /dev/null
    read -r seconds kb < "$work/time"
    printf '%-8s %-50s %10s %14s %12s\n' "$count" "${tools[$t]}" "$seconds" "$((kb / 1024))" \
      "$(($(stat -c %s "$work/out") / 1024))"
  done
  rm -rf "$site"
done
