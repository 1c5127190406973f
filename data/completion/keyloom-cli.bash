# bash completion for keyloom-cli

# bash replaces only the text after the last "=" of the word (an entry of
# COMP_WORDBREAKS): drop what comes before it from each reply, as
# __ltrim_colon_completions does for ":".
__keyloom_cli_ltrim_equals()
{
    if [[ $1 == *=* && $COMP_WORDBREAKS == *=* ]]; then
        local prefix=${1%"${1##*=}"} i
        for i in "${!COMPREPLY[@]}"; do
            COMPREPLY[i]=${COMPREPLY[i]#"$prefix"}
        done
    fi
}

_keyloom_cli()
{
    local cur prev words cword
    # "og:title" and "NAME=0" are one word; -s still splits --set=NAME
    _init_completion -s -n := || return

    local commands="report rebuild merge flags fields check links sitemap crawl help"
    local analysis="--prefs --dictionary --keywords --include-word-count --min-matches --delimiters --meta-title --set --encoding"
    local general="-h --help --version"
    local report_options="--format --output --line-ends --words --include --exclude --files-from --jobs --shard --summary --summary-output --bom --fail-on --base-url --start --max-depth"
    local merge_options="--summary --summary-output --bom --fail-on --rule --start --max-depth"
    local rebuild_options="--field --output --force --from-csv --in-place --backup --diff --dry-run --keep-keywords"
    local sitemap_options="--output --include --exclude --files-from --jobs --shard --base-url --start --max-depth"
    local links_options="--format --include --exclude --files-from --jobs --shard --base-url --start --max-depth"
    local crawl_options="--sitemap --format --output --summary --summary-output --bom --map --compare --slow-ms --fail-on --rule --list-rules --include --exclude --ignore-robots --user-agent --insecure --state --shard --max-pages --max-depth --concurrency --delay --timeout --max-bytes"
    local check_options="--format --fail-on --rule --focus --readability --language --output --list-rules --include --exclude --files-from --jobs --shard --base-url --start --max-depth"
    local flags="WordMatch_ForceCase WordMatch_IgnoreAlphaNumericWords KeyWordMatch_Disable_Part_Keyword_Matches KeyWords_SortList KeyWords_RemoveDoubleKeyWordListings KeyWords_ForceSameCaseMatching KeyWords_MinKeyWordMatches KeyWords_MatchScanType HtmlDecodePref_IncludeTitleWithBody HtmlDecodePref_IncludeALTTEXT HtmlDecodePref_IncludeBODYTEXT HtmlDecodePref_IncludeMetaDizzyWithBody MetaTagEncodePref_SwapContentAndNameOrder MetaTagEncodePref_UseComaSpaceBetweenKeyWords PageReport_Export_WordCount ViewBody_ShowRAWBODY WordMatch_UnicodeWords PageReport_IncludeAudit PageReport_IncludeReadability MetaTagEncodePref_ChangeOnlyEditedTags MetaTagEncodePref_WriteTagsInPageCase"
    local fields="pagetitle description abstract keywords generator progid author copyright rating robots revisit-after distribution expires"
    local head_fields="canonical og:title og:description og:image og:url og:type og:site_name twitter:card twitter:title twitter:description twitter:image viewport lang charset"

    case $prev in
        --prefs | --dictionary | --output | --files-from | --summary-output | --from-csv | --state)
            _filedir
            return
            ;;
        --format)
            if [[ " ${words[*]} " == *" check "* || " ${words[*]} " == *" crawl "* ]]; then
                COMPREPLY=($(compgen -W "text json jsonl sarif" -- "$cur"))
            elif [[ " ${words[*]} " == *" links "* ]]; then
                COMPREPLY=($(compgen -W "csv json" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "text json json-v1 jsonl" -- "$cur"))
            fi
            return
            ;;
        --summary)
            COMPREPLY=($(compgen -W "csv json" -- "$cur"))
            return
            ;;
        --fail-on)
            COMPREPLY=($(compgen -W "error warning notice" -- "$cur"))
            return
            ;;
        --rule | --focus | --language)
            return
            ;;
        --encoding)
            COMPREPLY=($(compgen -W "UTF-8 UTF-16LE UTF-16BE windows-1252 ISO-8859-2 ISO-8859-5 ISO-8859-7 ISO-8859-15 windows-1250 windows-1251 KOI8-R Shift_JIS EUC-JP GB18030 Big5 EUC-KR" -- "$cur"))
            return
            ;;
        --line-ends)
            COMPREPLY=($(compgen -W "crlf lf" -- "$cur"))
            return
            ;;
        --set)
            local names="" flag
            for flag in $flags; do
                names+="$flag=0 $flag=1 "
            done
            COMPREPLY=($(compgen -W "$names" -- "$cur"))
            __keyloom_cli_ltrim_equals "$cur"
            return
            ;;
        --field)
            compopt -o nospace
            COMPREPLY=($(compgen -W "$(printf '%s= ' $fields $head_fields)" -- "$cur"))
            # og:title holds a ":", where bash splits words
            __ltrim_colon_completions "$cur"
            __keyloom_cli_ltrim_equals "$cur"
            return
            ;;
        --compare)
            _filedir -d
            return
            ;;
        --keywords | --min-matches | --delimiters | --words | --include | --exclude | --jobs | --shard | --rule | --focus | --base-url | --max-depth | --language | --map | --slow-ms | --user-agent | --max-pages | --concurrency | --delay | --timeout | --max-bytes)
            return
            ;;
    esac

    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            report | rebuild | merge | flags | fields | check | links | sitemap | crawl | help)
                command=${words[i]}
                break
                ;;
        esac
    done

    if [[ $cur == -* ]]; then
        case $command in
            report) COMPREPLY=($(compgen -W "$analysis $report_options -h --help" -- "$cur")) ;;
            rebuild) COMPREPLY=($(compgen -W "$analysis $rebuild_options -h --help" -- "$cur")) ;;
            merge) COMPREPLY=($(compgen -W "$merge_options -h --help" -- "$cur")) ;;
            check) COMPREPLY=($(compgen -W "--prefs --encoding $check_options -h --help" -- "$cur")) ;;
            links) COMPREPLY=($(compgen -W "$analysis $links_options -h --help" -- "$cur")) ;;
            sitemap) COMPREPLY=($(compgen -W "$analysis $sitemap_options -h --help" -- "$cur")) ;;
            crawl) COMPREPLY=($(compgen -W "--prefs --encoding $crawl_options -h --help" -- "$cur")) ;;
            "") COMPREPLY=($(compgen -W "$analysis $general" -- "$cur")) ;;
            *) COMPREPLY=($(compgen -W "-h --help" -- "$cur")) ;;
        esac
        return
    fi
    case $command in
        "") COMPREPLY=($(compgen -W "$commands" -- "$cur")) ;;
        help) COMPREPLY=($(compgen -W "report rebuild merge flags fields check links sitemap crawl" -- "$cur")) ;;
        report | rebuild | check) _filedir '@(htm|html|shtml|xhtml|php|asp)' ;;
        merge) _filedir jsonl ;;
        links | sitemap) _filedir -d ;;
    esac
} &&
    complete -F _keyloom_cli keyloom-cli
