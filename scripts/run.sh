#!/usr/bin/env bash
# Installs what is missing, builds, and starts Keyloom. Without a display it
# prints the report of the bundled sample page and says how to start the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/keyloom
fi
build/bin/keyloom-cli report examples/sample.html
echo
echo "No display found. To start the window: run 'build/bin/keyloom' on a desktop,"
echo "or 'xvfb-run -a build/bin/keyloom' for a virtual one."
