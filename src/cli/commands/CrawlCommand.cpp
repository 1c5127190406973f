/*
 * Declares the crawl command and passes its options on; the crawl itself is made by runCrawl. The
 * add functions bind the options to one CrawlOptions, and the checks attached to them refuse bad
 * values while the command line is parsed. What depends on several options together is left to
 * runCrawlCommand, which returns early with a status or calls runCrawl with the application that
 * withSettings provides. Parser and callback share one options object, so values parsed after
 * registration reach the run.
 */
#include "commands/Commands.h"

#include "ChoiceArgument.h"
#include "CrawlRun.h"
#include "NumberArgument.h"
#include "OutputFile.h"
#include "PageSession.h"

#include "crawl/CrawlSettings.h"
#include "site/PageWalk.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace keyloom::cli {

namespace {

// Only `crawl` is handed to runCrawl; listRules stays outside it because runCrawlCommand answers
// it without a crawl.
struct CrawlCommandOptions {
    CrawlOptions crawl;
    bool listRules = false;
};

int runCrawlCommand(const CrawlCommandOptions& options, const AnalysisOptions& analysis, const CliContext& context)
{
    // Tested first, so --list-rules needs no URL and works even beside analysis options that are
    // refused further down.
    if (options.listRules) {
        context.out << crawlRuleList();
        return kDone;
    }
    if (options.crawl.starts.empty()) {
        context.err << "keyloom-cli: crawl: name at least one URL (or --list-rules)\n";
        return kUsageError;
    }
    // `settings` holds the options of the word analysis. --prefs and --encoding are kept in other
    // fields of AnalysisOptions, so they do not trigger this.
    if (!analysis.settings.empty()) {
        context.err << "keyloom-cli: crawl: of the analysis options crawl takes --prefs and --encoding; see "
                       "'keyloom-cli crawl --help'\n";
        return kUsageError;
    }
    // `analysis` goes along so that --prefs and --encoding can take effect before the crawl
    // starts. The result is the exit status of the command.
    return withSettings(analysis, context,
                        [&](const shell::Application& app) { return runCrawl(app, options.crawl, context); });
}

// A limit of the crawl: a whole number from `low` to `high` (none: no end).
template <typename Number>
void addLimit(CLI::App& command, const std::string& name, Number& value, const std::string& help, std::int64_t low,
              std::optional<std::int64_t> high, const std::string& unit)
{
    // An option that is not given leaves `value` alone, so the real defaults are those set in
    // CrawlOptions. The defaults named in the help texts are plain words and must be kept in step
    // with them.
    command.add_option(name, value, help)->check(wholeNumber(low, high))->type_name(unit)->group("Limits");
}

void addLimitOptions(CLI::App& command, CrawlOptions& crawl)
{
    // The lowest value is 1, so --max-pages 0 is a usage error and not a way to ask for no limit;
    // there is no upper bound.
    addLimit(command, "--max-pages", crawl.maxPages, "fetch at most N pages (default 10000)", 1, std::nullopt, "N");
    // Here 0 is allowed: no link is followed, and the crawl stays at its start addresses.
    addLimit(command, "--max-depth", crawl.maxDepth, "follow links at most N clicks from a start address", 0,
             std::nullopt, "N");
    addLimit(command, "--concurrency", crawl.concurrency, "requests at once to one host (default 4)", 1, 64, "N");
    // The upper bound is one hour in milliseconds, the same span as the 3600 seconds allowed for
    // --timeout.
    addLimit(command, "--delay", crawl.delayMs, "wait MS milliseconds between requests to one host", 0, 3'600'000,
             "MS");
    addLimit(command, "--timeout", crawl.timeoutSeconds, "give up a response after SECONDS (default 30)", 1, 3600,
             "SECONDS");
    // The limit counts bytes after decoding, so a small compressed response that unpacks to a
    // large page is cut by it too. The default is 10 * 1024 * 1024.
    addLimit(command, "--max-bytes", crawl.maxBytes, "read at most N bytes of a decoded response (default 10485760)",
             1024, std::nullopt, "N");
}

void addFetchOptions(CLI::App& command, CrawlOptions& crawl)
{
    const std::string group = "Fetching";
    // Without allow_extra_args(false), an option bound to a list would go on taking the words
    // after it, and a URL that follows the GLOB would be lost as a start address. --exclude, --map
    // and --rule need it for the same reason.
    command
        .add_option("--include", crawl.includes,
                    "follow only addresses matching GLOB (\"*\" any run of characters; repeatable)")
        ->type_name("GLOB")
        ->allow_extra_args(false)
        ->group(group);
    command.add_option("--exclude", crawl.excludes, "never follow addresses matching GLOB (repeatable)")
        ->type_name("GLOB")
        ->allow_extra_args(false)
        ->group(group);
    command
        .add_flag("--sitemap", crawl.fromSitemaps,
                  "also start from the site's sitemaps (those robots.txt names, else /sitemap.xml)")
        ->group(group);
    command.add_flag("--ignore-robots", crawl.ignoreRobots, "fetch what robots.txt disallows (a staging site)")
        ->group(group);
    command
        .add_option("--user-agent", crawl.userAgent,
                    "send TEXT as User-Agent; robots.txt is read for its first word (default Keyloom/VERSION)")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // An empty string tells the parser that the value is good, and any other text is
                // its error message. A line break, for example, would end the header line in the
                // middle of the value.
                return crawl::sendableInHeader(text) ? std::string()
                                                     : std::string("a control character cannot be sent in a "
                                                                   "request's header");
            },
            ""))
        ->type_name("TEXT")
        ->group(group);
    command.add_flag("--insecure", crawl.insecure, "accept a certificate that does not verify (a staging site)")
        ->group(group);
    command
        .add_option("--state", crawl.stateFile,
                    "keep the crawl's progress in FILE: a run stopped by Ctrl-C goes on from it the next time")
        ->check(fileNameGiven("keep no state"))
        ->type_name("FILE")
        ->group(group);
    command.add_option("--shard", crawl.shard, "crawl only the start addresses whose host falls in share K of N")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Parsed only to test the text; the local shard is then dropped. 2/4 passes, while
                // 0/4 and 5/4 are refused before the crawl begins.
                site::Shard shard;
                return site::parseShard(text, shard) ? std::string() : "takes K/N with 1 <= K <= N, as in 2/4";
            },
            "", ""))
        ->type_name("K/N")
        ->group(group);
}

void addOutputOptions(CLI::App& command, CrawlOptions& crawl)
{
    command
        .add_option("--format", crawl.format,
                    "text (address or file:line:column: severity: message [code]), json, jsonl (one JSON object a "
                    "page, as check's) or sarif")
        ->check(oneOf({"text", "json", "jsonl", "sarif"}))
        ->type_name("text|json|jsonl|sarif");
    command.add_option("--output", crawl.output, "write the findings to FILE instead of standard output")
        ->check(fileNameGiven("write to standard output"))
        ->type_name("FILE");
    command.add_option("--summary", crawl.summary, "write one row a page instead: csv or json")
        ->check(oneOf({"csv", "json"}))
        ->type_name("csv|json");
    command.add_option("--summary-output", crawl.summaryOutput, "write the summary to FILE")
        ->check(fileNameGiven("write to standard output"))
        ->type_name("FILE");
    command.add_flag("--bom", crawl.byteOrderMark, "start the CSV summary with UTF-8's byte-order mark");
    command
        .add_option("--map", crawl.maps,
                    "URL=FOLDER: the pages below URL are made from the files in FOLDER; findings name the file "
                    "(repeatable)")
        ->type_name("URL=FOLDER")
        ->allow_extra_args(false);
    command.add_option("--compare", crawl.compare, "report pages whose served head tags differ from FOLDER's files")
        ->type_name("FOLDER");
    // The range is tested as a floating-point number, from 0 to one hour in milliseconds. The
    // emptied description keeps the range out of the help.
    command.add_option("--slow-ms", crawl.slowMs, "response-slow: time to first byte over MS (default 800)")
        ->check(CLI::Range(0.0, 3'600'000.0).description(""))
        ->type_name("MS");
    command
        .add_option("--fail-on", crawl.failOn,
                    "exit with 4 when a finding of this severity or above is present: error, warning or notice")
        ->check(oneOf({"error", "warning", "notice"}))
        ->type_name("error|warning|notice");
    // All repeats are kept in the order given, where a single-valued option such as --fail-on
    // holds one choice for the run.
    command
        .add_option("--rule", crawl.rules,
                    "CODE=off|notice|warning|error, or a threshold as check takes it (repeatable; --list-rules "
                    "lists the HTTP checks, check --list-rules the others)")
        ->type_name("RULE")
        ->allow_extra_args(false)
        ->take_all();
}

} // namespace

void registerCrawlCommand(CommandLine& line)
{
    // Owned jointly with the callback, since the parser writes into it and the command reads it
    // long after this function has returned.
    auto options = std::make_shared<CrawlCommandOptions>();
    AnalysisOptions& analysis = line.analysis();
    CLI::App& command = line.addCommand(
        "crawl", "fetch a live site from URL... and audit its pages as check audits a folder's, with what HTTP shows",
        [options, &analysis](const CliContext& context) { return runCrawlCommand(*options, analysis, context); });
    // Not marked as required, because --list-rules is valid without a URL; runCrawlCommand reports
    // an empty list itself.
    command.add_option("URL", options->crawl.starts, "the addresses to start from (http or https)")->type_name("");
    addOutputOptions(command, options->crawl);
    addFetchOptions(command, options->crawl);
    addLimitOptions(command, options->crawl);
    command.add_flag("--list-rules", options->listRules, "list the checks only a crawl makes");
    // Adds the whole set of analysis options to the parser, though crawl takes just two of them;
    // runCrawlCommand turns the others down.
    addAnalysisOptions(command, analysis);
    command.footer(
        "Links are followed within the start addresses' hosts; robots.txt is obeyed for the\n"
        "user agent's first word (Keyloom) and its Crawl-delay honoured. Proxies come from\n"
        "http_proxy, https_proxy and no_proxy. Ctrl-C ends the crawl with what was found.\n"
        "Exit status: 0 done, 1 a page could not be fetched whole, the crawl was stopped or a\n"
        "file could not be read or written, 2 usage error, 4 a finding at or above --fail-on.\n"
        "Examples:\n"
        "  keyloom-cli crawl https://example.org/\n"
        "  keyloom-cli crawl --map https://example.org/=public --summary csv https://example.org/ > site.csv\n"
        "  keyloom-cli crawl --format sarif --fail-on error --output crawl.sarif https://staging.example.org/");
}

} // namespace keyloom::cli
