#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(cmake g++ ninja-build qt6-base-dev libqt6svg6 libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
          desktop-file-utils clang clang-format libclang-rt-14-dev nlohmann-json3-dev
          libicu-dev
          libcli11-dev
          bash-completion
          zsh
          tmux
          parallel
          libgumbo-dev
          liburiparser-dev
          libcurl4-openssl-dev
          nginx-light libnginx-mod-http-echo python3
          libexpat1-dev
          libhyphen-dev hyphen-en-us hyphen-de hyphen-fr hyphen-es hyphen-it hyphen-nl hyphen-pt-pt hyphen-ru hyphen-pl hyphen-sv
          fonts-liberation2 python3-fonttools python3-jsonschema
          dpkg-dev appstream lintian
          python3-doc postgresql-doc-15)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
"${as_root[@]}" apt-get update
# nginx starts its own service when installed; the tests run nginx themselves on 127.0.0.1 with a
# generated configuration, so no service is started here (policy-rc.d's 101: "not allowed").
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee "$policy" >/dev/null
  "${as_root[@]}" chmod +x "$policy"
  trap '"${as_root[@]}" rm -f "$policy"' EXIT
fi
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "${missing[@]}"
