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
python3 - "$page" "$megabytes" <<'PY'
import sys
path, megabytes = sys.argv[1], int(sys.argv[2])
words = "red shoes blue boots walking trail leather comfort sale price".split()
with open(path, "w", newline="") as out:
    out.write('<html>\r\n<head>\r\n<title>Large Page</title>\r\n'
              '<meta name="keywords" content="red shoes, boots, walking">\r\n</head>\r\n<body>\r\n')
    size, i = 0, 0
    while size < megabytes * 1_000_000:
        line = '<p class="x">%s %s %s <b>%d</b> %s</p>\r\n' % (
            words[i % 10], words[(i * 3) % 10], words[(i * 7) % 10], i % 1000, words[(i * 5) % 10])
        out.write(line)
        size += len(line)
        i += 1
    out.write('</body>\r\n</html>\r\n')
PY
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/window_results_bench" "$page" "$runs"
