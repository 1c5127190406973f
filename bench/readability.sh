#!/bin/bash
# What --readability adds to `check`: wall time with and without it, their runs
# interleaved so a busy machine slows both alike, on a folder of real pages
# copied COPIES times (--format jsonl, all cores and one job; a folder's run
# makes readability with the preference Include Readability In Report) and on
# the largest of those pages alone (text report, --readability). With a second command-line tool
# both are timed side by side and their outputs must be the same bytes.
# Usage: bench/readability.sh PAGES_FOLDER CLI [OTHER_CLI] [COPIES] [RUNS]
#   e.g. bench/readability.sh ../shared/regression/pages old/keyloom-cli build/bin/keyloom-cli 12 7
# Prints the median of RUNS runs of each case and the ratio with/without.
set -euo pipefail
pages=$1
first=$2
second=${3:-}
copies=${4:-12}
runs=${5:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'ProgramTitle:Keyloom\nProgramVersion:V1.62\nPageReport_IncludeReadability: 1\n' > "$work/readability.prefs"
for ((i = 1; i <= copies; i++)); do
  mkdir -p "$work/site/copy$i"
  cp "$pages"/* "$work/site/copy$i/"
done
largest=$(find "$pages" -type f -printf '%s %p\n' | sort -n | tail -1 | cut -d' ' -f2-)
echo "site: $(find "$work/site" -type f | wc -l) pages, $(du -sh --apparent-size "$work/site" | cut -f1);" \
  "large page: $(basename "$largest"), $(($(stat -c %s "$largest") / 1024)) KB"
tools=("$first")
[ -n "$second" ] && tools+=("$second")

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cases=("site-all-jobs" "site-1-job" "large-page")
command_of() { # case, with readability (1) or not (0)
  local site_flag="" page_flag=""
  if [ "$2" = 1 ]; then
    site_flag="--prefs $work/readability.prefs"
    page_flag="--readability"
  fi
  case $1 in
  site-all-jobs) echo "check --format jsonl --jobs $(nproc) $site_flag $work/site" ;;
  site-1-job) echo "check --format jsonl --jobs 1 $site_flag $work/site" ;;
  large-page) echo "check $page_flag $largest" ;;
  esac
}

"$first" check --format jsonl --jobs "$(nproc)" "$work/site" > /dev/null || true # warm the page cache
for c in "${cases[@]}"; do
  for ((run = 0; run < runs; run++)); do
    for t in "${!tools[@]}"; do
      for flag in plain --readability; do
        with=1
        [ "$flag" = plain ] && with=0
        # shellcheck disable=SC2046 # the command is split into words on purpose
        start=$EPOCHREALTIME
        "${tools[$t]}" $(command_of "$c" "$with") > "$work/out$t$flag" 2> "$work/err$t$flag" || true
        awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", b - a }' >> "$work/times-$c-$t-$flag"
      done
    done
    if [ -n "$second" ]; then
      for flag in plain --readability; do
        if ! cmp -s "$work/out0$flag" "$work/out1$flag"; then
          echo "the two tools wrote different output for $c ($flag)" >&2
          exit 1
        fi
      done
    fi
  done
done
printf '%-14s %-44s %9s %13s %7s\n' case tool plain readability ratio
for c in "${cases[@]}"; do
  for t in "${!tools[@]}"; do
    plain=$(median < "$work/times-$c-$t-plain")
    with=$(median < "$work/times-$c-$t---readability")
    ratio=$(awk -v a="$plain" -v b="$with" 'BEGIN { printf "%.2f", (a > 0 ? b / a : 0) }')
    printf '%-14s %-44s %9s %13s %7s\n' "$c" "${tools[$t]}" "$plain" "$with" "$ratio"
  done
done
