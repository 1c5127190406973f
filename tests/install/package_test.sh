#!/usr/bin/env bash
# Makes the Debian package from the build, unpacks it into a temporary root
# and runs the installed keyloom-cli there on the installed sample page; the
# package passes lintian without an error and its metainfo passes appstreamcli.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/keyloom_*.deb)
root=$work/root
dpkg -x "$deb" "$root"

for f in usr/bin/keyloom usr/bin/keyloom-cli usr/share/keyloom/dictionary/Keyloom_Standard.txt \
         usr/share/keyloom/docs/index.htm usr/share/applications/keyloom.desktop \
         usr/share/icons/hicolor/scalable/apps/keyloom.svg usr/share/metainfo/org.keyloom.keyloom.metainfo.xml \
         usr/share/man/man1/keyloom.1.gz usr/share/man/man1/keyloom-cli.1.gz \
         usr/share/bash-completion/completions/keyloom-cli usr/share/zsh/site-functions/_keyloom-cli \
         usr/share/doc/keyloom/copyright usr/share/doc/keyloom/changelog.gz \
         usr/share/doc/keyloom/examples/sample.html; do
  [ -e "$root/$f" ] || { echo "not in the package: $f"; exit 1; }
done

version=$("$root/usr/bin/keyloom-cli" --version)
[ "$version" = "$("$build/bin/keyloom-cli" --version)" ] || { echo "installed version: $version"; exit 1; }
sample=$root/usr/share/doc/keyloom/examples/sample.html
installed=$("$root/usr/bin/keyloom-cli" report "$sample" | od -c)
built=$("$build/bin/keyloom-cli" report "$sample" | od -c)
[ "$installed" = "$built" ] || { echo "the installed program reports differently (dictionary not found?)"; exit 1; }

if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/org.keyloom.keyloom.metainfo.xml"
fi
if command -v lintian > /dev/null; then
  lintian --fail-on error "$deb"
fi
echo "package ok"
