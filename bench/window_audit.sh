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
echo "page: $(du -h --apparent-size "$page" | cut -f1); load: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/window_audit_bench" "$page" "$runs"
times=()
for ((run = 0; run < runs; run++)); do
  /usr/bin/time -o "$page.time" -f '%e' "$build/bin/keyloom-cli" check "$page" > /dev/null || true
  times+=("$(tail -1 "$page.time")")
done
rm -f "$page.time"
echo "keyloom-cli check: $(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }') s (median of $runs)"
