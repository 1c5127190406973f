#!/bin/bash
# The window's time from choosing a generated page of about 20 MB to its results
# on screen, on a virtual X display (the page goes into Edit Page when that tab
# is shown; that time is printed too).
#   bash bench/window_results.sh [BUILD_FOLDER] [MEGABYTES] [RUNS]
set -euo pipefail
build=${1:-build}
megabytes=${2:-20}
runs=${3:-3}
page=$(mktemp --suffix=.html)
trap 'rm -f "$page"' EXIT
python3 "$(dirname "$0")/large_page.py" "$page" "$megabytes"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/window_results_bench" "$page" "$runs"
