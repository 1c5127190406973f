#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed
# program finds its files there, and that the desktop entry and manual page
# match the program.
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null

for f in bin/keyloom-cli share/keyloom/dictionary/Keyloom_Standard.txt share/keyloom/docs/index.htm \
         share/applications/keyloom.desktop share/icons/hicolor/scalable/apps/keyloom.svg share/man/man1/keyloom-cli.1; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

installed=$("$prefix/bin/keyloom-cli" report "$source/examples/sample.html" | od -c)
built=$("$build/bin/keyloom-cli" report "$source/examples/sample.html" | od -c)
[ "$installed" = "$built" ] || { echo "the installed program reports differently (dictionary not found?)"; exit 1; }

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/keyloom.desktop"
fi

# Every option of --help is described in the manual page.
for option in $("$build/bin/keyloom-cli" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -q -- "${option//-/\\\\-}" "$build/generated/man/keyloom-cli.1" || { echo "manual page lacks $option"; exit 1; }
done
echo "install layout ok"
