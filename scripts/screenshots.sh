#!/usr/bin/env bash
# Makes the README's screenshots: runs the program under a virtual display with
# the sample page loaded and saves the window with each tab in front; then the
# Readability tab and View Body of an English page with a score and findings.
# An optional argument gives another window size: WIDTHxHEIGHT, or "min".
# Then the Open Folder table of the site graph's test site, its home page selected,
# and the table of a crawl of the crawl tests' site, served on 127.0.0.1 only.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build/bin/keyloom ] || bash scripts/build.sh build
tour() { xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/keyloom --screenshots "$@"; }
tour docs/screenshots examples/sample.html "$@"
readable=$(mktemp -d)
trap 'rm -rf "$readable"' EXIT
tour "$readable" examples/readability.html "$@"
cp "$readable"/*-readability.png docs/screenshots/readability.png
cp "$readable"/*-view-body.png docs/screenshots/readability-view-body.png
(cd tests/data/site-graph && xvfb-run -a -s "-screen 0 1280x1024x24" ../../../build/bin/keyloom \
    --folder-screenshot ../../../docs/screenshots/open-folder.png faults)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 scripts/crawl_demo_server.py "$port" &
server=$!
trap 'rm -rf "$readable"; kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    python3 -c "import socket; socket.create_connection(('127.0.0.1', $port), 1)" 2>/dev/null && break
    sleep 0.1
done
no_proxy=127.0.0.1 xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/keyloom --crawl-screenshot \
    docs/screenshots/crawl-site.png "http://127.0.0.1:$port/" "http://127.0.0.1:$port/about/=tests/data/crawl/site/about"
ls docs/screenshots
