#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build,
# once with the address and undefined-behaviour sanitizers. Both builds treat
# warnings as errors; the formatting check is one of the tests.
# KEYLOOM_JOBS sets the number of parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KEYLOOM_JOBS:-$(nproc)}
# Line tables are all a failing test's trace needs; full debug information
# would more than double what the two builds take on disk (7 GB against 3 GB).
line_tables=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
bash scripts/setup.sh
bash scripts/build.sh build -DKEYLOOM_WERROR=ON "${line_tables[@]}"
(cd build && ctest --output-on-failure -j"$jobs")
bash scripts/build.sh build-asan -DKEYLOOM_SANITIZE=ON -DKEYLOOM_BUILD_BENCH=OFF -DKEYLOOM_WERROR=ON "${line_tables[@]}"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" ctest --output-on-failure -j"$jobs")
