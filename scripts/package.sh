#!/usr/bin/env bash
# Builds the Debian package into the given build folder (default: build):
# configures and builds a release without tests, then lets CPack stage the
# install and make build/keyloom_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
bash scripts/build.sh "$dir"
(cd "$dir" && cpack -G DEB)
ls "$dir"/keyloom_*.deb
