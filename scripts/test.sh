#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build,
# once with the address and undefined-behaviour sanitizers. Both builds treat
# warnings as errors; the formatting check is one of the tests.
# KEYLOOM_JOBS sets the number of parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KEYLOOM_JOBS:-$(nproc)}
bash scripts/setup.sh
bash scripts/build.sh build -DKEYLOOM_WERROR=ON
(cd build && ctest --output-on-failure -j"$jobs")
bash scripts/build.sh build-asan -DKEYLOOM_SANITIZE=ON -DKEYLOOM_BUILD_BENCH=OFF -DKEYLOOM_WERROR=ON
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" ctest --output-on-failure -j"$jobs")
