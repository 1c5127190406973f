#!/usr/bin/env bash
# keyloom-cli's bash completion in a real interactive bash under tmux: what the
# command line holds after Tab. Skipped (77) without tmux or bash-completion.
set -uo pipefail

source_dir=$1
completion=$source_dir/data/completion/keyloom-cli.bash
framework=/usr/share/bash-completion/bash_completion
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }
[ -r "$framework" ] || { echo "bash-completion is not installed"; exit 77; }

work=$(mktemp -d)
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
cat >"$work/rc" <<RC
PS1='$ '
bind 'set bell-style none'
source $framework
source $completion
RC
tmux -S "$socket" -f /dev/null new-session -d -x 200 -y 20 "bash --noprofile --rcfile $work/rc -i"

# The command line: the text of the cursor's row up to the cursor (a space
# typed last stays, what an earlier, longer line left behind does not).
prompt_line() {
  local row column
  read -r row column < <(tmux -S "$socket" display-message -p '#{cursor_y} #{cursor_x}')
  local line
  line=$(tmux -S "$socket" capture-pane -p -N -S "$row" -E "$row")
  printf '%s' "${line:0:column}"
}

# Waits until the command line is `expected` (the pane redraws as bash answers).
wait_for() {
  local expected=$1 tries
  for tries in $(seq 1 100); do
    [ "$(prompt_line)" == "$expected" ] && return 0
    sleep 0.05
  done
  return 1
}

wait_for '$ ' || { echo "bash did not start"; exit 1; }
failures=0
# typed text, the keys after it, what the line must then hold
check() {
  local typed=$1 keys=$2 expected=$3
  tmux -S "$socket" send-keys -l "$typed"
  tmux -S "$socket" send-keys $keys
  if ! wait_for "$expected"; then
    echo "FAIL: '$typed' + $keys gave '$(prompt_line)', expected '$expected'"
    failures=$((failures + 1))
  fi
  tmux -S "$socket" send-keys C-u
  wait_for '$ '
}

check 'keyloom-cli --set KeyWords_So' Tab '$ keyloom-cli --set KeyWords_SortList='
check 'keyloom-cli --set KeyWords_SortList=0' Tab '$ keyloom-cli --set KeyWords_SortList=0 '
check 'keyloom-cli --set=KeyWords_So' Tab '$ keyloom-cli --set=KeyWords_SortList='
check 'keyloom-cli --set=KeyWords_SortList=1' Tab '$ keyloom-cli --set=KeyWords_SortList=1 '
check 'keyloom-cli --field og:ti' Tab '$ keyloom-cli --field og:title='
check 'keyloom-cli check --enc' Tab '$ keyloom-cli check --encoding '
check 'keyloom-cli check --keyw' Tab '$ keyloom-cli check --keyw'
check 'keyloom-cli report --keyw' Tab '$ keyloom-cli report --keywords '
check 'keyloom-cli he' Tab '$ keyloom-cli help '
[ $failures -eq 0 ] && echo "all completions as expected"
exit $((failures > 0))
