#!/bin/bash
# A generated page of about 100 MB audited in the window (from choosing it to
# the Audit tab's counts, on a virtual X display) and by keyloom-cli check,
# one after the other on the same page.
#   bash bench/window_audit.sh [BUILD_FOLDER] [MEGABYTES] [RUNS]
set -euo pipefail
build=${1:-build}
megabytes=${2:-100}
runs=${3:-3}
page=$(mktemp --suffix=.html)
trap 'rm -f "$page"' EXIT
python3 "$(dirname "$0")/large_page.py" "$page" "$megabytes"
echo "page: $(du -h --apparent-size "$page" | cut -f1); load: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/window_audit_bench" "$page" "$runs"
times=()
for ((run = 0; run < runs; run++)); do
  /usr/bin/time -o "$page.time" -f '%e' "$build/bin/keyloom-cli" check "$page" > /dev/null || true
  times+=("$(tail -1 "$page.time")")
done
rm -f "$page.time"
echo "keyloom-cli check: $(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }') s (median of $runs)"
