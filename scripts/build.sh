#!/usr/bin/env bash
# Configures and builds into the given folder (default: build) with extra CMake options.
# KEYLOOM_JOBS sets the number of parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$dir" -j"${KEYLOOM_JOBS:-$(nproc)}"
