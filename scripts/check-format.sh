#!/usr/bin/env bash
# Fails when a tracked C++ source or header differs from what clang-format and
# the project's .clang-format make of it. Exits 77 (a skipped test) outside a
# git checkout, where the tracked files are unknown.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  echo "not a git checkout: formatting not checked"
  exit 77
fi
git ls-files -z -- '*.cpp' '*.h' | xargs -0 --no-run-if-empty clang-format --dry-run --Werror
echo "formatting ok"
