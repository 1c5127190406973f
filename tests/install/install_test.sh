#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed
# program finds its files there, that the desktop entry, manual pages and
# completion scripts are installed, and that they name every command, option,
# flag and field the parser knows.
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" > /dev/null

man_cli=$prefix/share/man/man1/keyloom-cli.1
bash_completion=$prefix/share/bash-completion/completions/keyloom-cli
zsh_completion=$prefix/share/zsh/site-functions/_keyloom-cli
for f in bin/keyloom-cli share/keyloom/dictionary/Keyloom_Standard.txt share/keyloom/docs/index.htm \
         share/keyloom/schema/keyloom-report-2.schema.json \
         share/applications/keyloom.desktop share/icons/hicolor/scalable/apps/keyloom.svg \
         share/man/man1/keyloom-cli.1 share/man/man1/keyloom.1 \
         share/bash-completion/completions/keyloom-cli share/zsh/site-functions/_keyloom-cli; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

installed=$("$prefix/bin/keyloom-cli" report "$source/examples/sample.html" | od -c)
built=$("$build/bin/keyloom-cli" report "$source/examples/sample.html" | od -c)
[ "$installed" = "$built" ] || { echo "the installed program reports differently (dictionary not found?)"; exit 1; }

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/keyloom.desktop"
fi

# The manual pages render without a warning.
for page in "$man_cli" "$prefix/share/man/man1/keyloom.1"; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
  [ -z "$warnings" ] || { echo "$page renders with warnings:"; echo "$warnings"; exit 1; }
done

cli=$build/bin/keyloom-cli
commands=$("$cli" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NR > 1 && /^  [a-z]/ {print $1}')
[ -n "$commands" ] || { echo "no command found in --help"; exit 1; }
options=$( { "$cli" --help; for c in $commands; do "$cli" "$c" --help; done; } | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
flags=$("$cli" flags | grep -v '^ ' | cut -d= -f1)
fields=$("$cli" fields | awk '{print $1}')

# The manual page escapes each "-" as "\-".
in_manual() { grep -q -F -- "${1//-/\\-}" "$man_cli"; }
missing=0
for name in $commands $options $flags $fields; do
  in_manual "$name" || { echo "manual page lacks $name"; missing=1; }
  grep -q -F -- "$name" "$bash_completion" || { echo "bash completion lacks $name"; missing=1; }
  grep -q -F -- "$name" "$zsh_completion" || { echo "zsh completion lacks $name"; missing=1; }
done
for section in $(echo "$commands" | grep -v '^help$'); do
  grep -q "^\.SS $section\$" "$man_cli" || { echo "manual page has no section for $section"; missing=1; }
done
[ "$missing" -eq 0 ] || exit 1

# The completion scripts load, and bash completes a command and a --set name.
bash -n "$bash_completion"
if [ -f /usr/share/bash-completion/bash_completion ]; then
  got=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
    complete_line() { COMP_LINE=$1; COMP_POINT=${#COMP_LINE}; read -r -a COMP_WORDS <<< "$COMP_LINE"
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=(); _keyloom_cli; echo "${COMPREPLY[*]}"; }
    complete_line "keyloom-cli rep"; complete_line "keyloom-cli report --set KeyWords_So"' _ "$bash_completion")
  [ "$got" = $'report\nKeyWords_SortList=0 KeyWords_SortList=1' ] || { echo "bash completion gives: $got"; exit 1; }
fi
if command -v zsh > /dev/null; then
  zsh -n "$zsh_completion"
fi
echo "install layout ok"
