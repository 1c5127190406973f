#!/usr/bin/env bash
# Builds the fuzz targets with clang (once) and runs one for the given seconds:
#   fuzz/run.sh fuzz_page 1800
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz/run.sh TARGET SECONDS}
seconds=${2:-60}
build=build-fuzz
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKEYLOOM_FUZZ=ON -DKEYLOOM_BUILD_TESTS=OFF -DKEYLOOM_BUILD_GUI=OFF -DKEYLOOM_BUILD_BENCH=OFF
fi
cmake --build "$build" --target "$target" -j"$(nproc)"
mkdir -p "fuzz/out/$target"
# Seeds: a target's own folder, and for the audit the pages its tests use (one page per audit check).
seeds=("fuzz/corpus/$target")
[ "$target" = fuzz_audit ] && seeds=(fuzz/corpus/fuzz_audit tests/data/audit)
exec "$build/bin/$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 \
  -artifact_prefix="fuzz/out/$target/" "fuzz/out/$target" "${seeds[@]}"
