#!/bin/bash
# The window during long work on a generated page of about 100 MB, on a
# virtual X display: event-loop pauses, repaints and Cancel latency.
#   bash bench/window_work.sh [BUILD_FOLDER] [MEGABYTES]
set -euo pipefail
build=${1:-build}
megabytes=${2:-100}
page=$(mktemp --suffix=.html)
trap 'rm -f "$page"' EXIT
python3 "$(dirname "$0")/large_page.py" "$page" "$megabytes"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/window_work_bench" "$page"
