/*
 * Audits pages and prints the findings as text, JSON, JSONL or SARIF. registerCheckCommand binds
 * the options to a shared CheckOptions, and its callback hands them to runCheck. That refuses
 * combinations that cannot work, builds the rules and then takes one of two paths: a run over many
 * pages goes to runSiteCheck, while other pages are read, audited and formatted here one after
 * another. On this second path the exit status puts an unreadable page before findings at or above
 * --fail-on.
 */
#include "commands/Commands.h"

#include "ChoiceArgument.h"
#include "FileProblem.h"
#include "OutputFile.h"
#include "PageSession.h"
#include "RuleSettings.h"
#include "SiteRun.h"

#include "audit/AuditFormats.h"
#include "audit/RuleCatalog.h"
#include "base/FileIO.h"
#include "base/LoadedBytes.h"
#include "html/DocumentCache.h"
#include "pipeline/PageAnalyser.h"
#include "readability/Readability.h"
#include "shell/Messages.h"
#include "shell/Preferences.h"
#include "shell/ProgramPaths.h"
#include "shell/QuickLoadList.h"
#include "text/Conversion.h"
#include "text/Detection.h"

#include "keyloom/Version.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>

namespace keyloom::cli {

namespace {

// What the parser fills in for check. The format and failOn here are separate from the fields of
// the same names in `site`, which stay at their defaults until manyPages or runCheck sets them in
// a copy.
struct CheckOptions {
    SiteOptions site; // the paths ("-": standard input), and which pages below the folders are taken
    std::string format = "text";
    std::optional<std::string> failOn;
    std::vector<std::string> rules;
    std::string focus;
    std::optional<std::string> output;
    bool listRules = false;
    bool readability = false;
    std::string language; // the page's language for readability; "": its <html lang>
};

// Shows the severity from the catalogue, not the one a --rule or the preferences file may have
// set.
std::string ruleLine(const audit::RuleInfo& rule)
{
    return std::string(rule.code) + " (" + std::string(audit::severityName(rule.defaultSeverity)) +
           "): " + std::string(rule.summary) + "\n";
}

// The rules come from the catalogues, but the threshold lines are plain text: a changed default
// must be changed here too.
std::string ruleList()
{
    std::string text;
    for (const audit::RuleInfo& rule : audit::ruleCatalog())
        text += ruleLine(rule);
    text += "Thresholds: title-length=30-60 title-width=600 description-length=70-160 description-width=920 "
            "alt-length=125 text-words=300 focus-density=0.5-3 img-kilobytes=200 img-pixels=2560\n";
    text += "With --readability:\n";
    for (const audit::RuleInfo& rule : audit::readabilityRuleCatalog())
        text += ruleLine(rule);
    text += "Readability thresholds: sentence-words=20 long-sentence-share=25 paragraph-words=150 passive-share=10 "
            "transition-share=30 same-start=3 subheading-words=300\n";
    text += "Across the pages of a run, which --rule does not change:\n";
    // These lines have a layout of their own, indented and with the severity after the colon,
    // which sets them apart from ruleLine's.
    for (const audit::RuleInfo& rule : audit::acrossPagesRuleCatalog())
        text += "  " + std::string(rule.code) + ": " + std::string(audit::severityName(rule.defaultSeverity)) + ". " +
                std::string(rule.summary) + "\n";
    text += "Across the links of a folder's pages, on the page holding the link:\n";
    for (const audit::RuleInfo& rule : audit::siteGraphRuleCatalog())
        text += ruleLine(rule);
    text += "Over HTTP, on the crawled page:\n";
    for (const audit::RuleInfo& rule : audit::httpRuleCatalog())
        text += ruleLine(rule);
    text += "HTTP thresholds: slow-ms=800 page-bytes=3000000\n";
    return text;
}

// The rules kept in the preferences file (--prefs), then each --rule in its order.
std::optional<audit::AuditRules> checkRules(const CheckOptions& check, const AnalysisOptions& analysis,
                                            const CliContext& context, int& status)
{
    // An empty result means the command must end with `status`: kFileError for a preferences file
    // that did not load, kUsageError for a --rule that was not accepted. On success `status` keeps
    // the caller's value.
    audit::AuditRules rules;
    if (!analysis.prefsFile.empty()) {
        base::OptionFlags flags;
        shell::QuickLoadList quickLoad;
        // A preferences file that was named but not loaded stops the command, so no page is
        // audited with other rules than those asked for.
        if (shell::loadPreferences(analysis.prefsFile, flags, quickLoad) != shell::PrefsReadStatus::Loaded) {
            context.err << shell::messages::kReadError << ": " << analysis.prefsFile << ": "
                        << readProblem(analysis.prefsFile) << '\n';
            status = kFileError;
            return std::nullopt;
        }
        // Of what loadPreferences fills in, only the audit rules are used; the other flags and the
        // quick-load list are dropped on return.
        rules = audit::parseRuleSettings(flags.auditRules);
    }
    // Works on the rules already taken from the file, so both sources end up in one set.
    if (!applyRuleSettings(rules, check.rules, context.err)) {
        status = kUsageError;
        return std::nullopt;
    }
    return rules;
}

// The name "-" takes everything left on standard input, so it can give a page only once in a run.
// For other names an empty optional means that the file could not be read.
std::optional<std::string> readPage(const std::string& page, const CliContext& context)
{
    if (page != "-")
        return base::readWholeFile(page);
    return std::string(std::istreambuf_iterator<char>(context.in), std::istreambuf_iterator<char>());
}

// Readability's findings after the audit's (lines and columns are the page's;
// offsets count UTF-8 bytes).
readability::ReadabilitySettings readabilitySettings(const CheckOptions& check, const audit::AuditRules& rules,
                                                     const CliContext& context)
{
    readability::ReadabilitySettings settings;
    settings.language = check.language;
    // The data folder is worked out from the program's folder alone, so --prefs does not move it.
    settings.dataFolder = shell::ProgramPaths::withoutPreferences(context.programFolder).dataFolder + "/readability";
    settings.rules = rules;
    return settings;
}

// Appends to the page's own findings, so that formatted and reachesFailLevel treat both kinds
// alike. `found` is taken by value, which lets each finding be moved instead of copied.
void addReadability(audit::AuditResult& result, readability::Readability found)
{
    for (audit::Finding& finding : found.findings)
        result.findings.push_back(std::move(finding));
}

// Any format without a branch here comes out as text, so a new one needs its own branch as well as
// a place in the --format list.
std::string formatted(const CheckOptions& check, const std::vector<audit::AuditedPage>& pages)
{
    if (check.format == "json")
        return audit::auditJson(pages);
    if (check.format == "sarif")
        return audit::auditSarif(pages, kVersionText);
    return audit::auditText(pages);
}

// Severities are compared by their order: with --fail-on warning, a warning or an error counts and
// a notice does not. Without --fail-on no finding changes the exit status.
bool reachesFailLevel(const std::vector<audit::AuditedPage>& pages, const std::optional<std::string>& failOn)
{
    if (!failOn)
        return false;
    // Read without a test because the check on --fail-on lets through only error, warning and
    // notice; a name added there must be known to severityFromName too.
    const audit::Severity level = *audit::severityFromName(*failOn);
    for (const audit::AuditedPage& page : pages)
        for (const audit::Finding& finding : page.result.findings)
            if (finding.severity >= level)
                return true;
    return false;
}

// Several pages, a folder or an option of the walk: the pages are audited on the
// pool (a page from standard input among them), and the checks across pages
// join the findings.
bool manyPages(const CheckOptions& check)
{
    // Judges a copy in which json and sarif are replaced by text, so these two formats are no
    // reason for a run over many pages. Only jsonl is passed on as it is.
    SiteOptions site = check.site;
    site.format = check.format == "jsonl" ? "jsonl" : "text";
    return wantsManyPages(site);
}

std::string_view optionName(SettingOption::Kind kind)
{
    using Kind = SettingOption::Kind;
    // There is no default case, so a compiler that warns of unhandled enumerators points out a new
    // kind. Set leaves the switch and gets the name below it.
    switch (kind) {
    case Kind::Dictionary:
        return "--dictionary";
    case Kind::Keywords:
        return "--keywords";
    case Kind::IncludeWordCount:
        return "--include-word-count";
    case Kind::MinMatches:
        return "--min-matches";
    case Kind::Delimiters:
        return "--delimiters";
    case Kind::MetaTitle:
        return "--meta-title";
    case Kind::Set:
        break;
    }
    return "--set";
}

int runCheck(const CheckOptions& check, const AnalysisOptions& analysis, const CliContext& context)
{
    // The audit reads the page's bytes: of the analysis options only --prefs (its
    // rules) and --encoding change it, and the others are refused, not ignored.
    if (!analysis.settings.empty()) {
        // Names just the first of the refused options, even when several were given.
        context.err << "keyloom-cli: check: " << optionName(analysis.settings.front().kind)
                    << " changes the word analysis, which the audit does not use; check takes --prefs and "
                       "--encoding; see 'keyloom-cli check --help'\n";
        return kUsageError;
    }
    // Answered before the test for pages, so --list-rules works without a PAGE, but after the
    // refusal above: together with a word analysis option it is still a usage error.
    if (check.listRules) {
        context.out << ruleList();
        return kDone;
    }
    if (check.site.paths.empty() && !check.site.filesFrom) {
        context.err << "keyloom-cli: check: name at least one PAGE (or --list-rules)\n";
        return kUsageError;
    }
    const std::vector<std::string>& paths = check.site.paths;
    // The list of files would use up the stream that the page is to be read from. When
    // --files-from was not given, the comparison with "-" is false.
    if (check.site.filesFrom == "-" && std::find(paths.begin(), paths.end(), "-") != paths.end()) {
        context.err << "keyloom-cli: --files-from: - and the page - cannot both read standard input; see "
                       "'keyloom-cli check --help'\n";
        return kUsageError;
    }
    int status = kDone;
    const std::optional<audit::AuditRules> rules = checkRules(check, analysis, context, status);
    if (!rules)
        return status;

    // From here runSiteCheck does the output and decides the exit status; nothing below this
    // return runs for many pages. The options are const, so failOn and readability are set in a
    // copy.
    if (manyPages(check))
        return withSettings(analysis, context, [&](const shell::Application& app) {
            SiteOptions site = check.site;
            site.failOn = check.failOn;
            if (check.readability)
                site.readability = readabilitySettings(check, *rules, context);
            return runSiteCheck(app, site, {check.format, *rules, check.focus, check.output}, context);
        });

    // Taken once before the loop, so that every page is audited against the same moment.
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    pipeline::AuditRequest request{*rules, check.focus, now, {}};
    // Readability reads the audit's parse of each page: one parse for both.
    const readability::ReadabilitySettings readabilityAsked = readabilitySettings(check, *rules, context);
    // The visitor gets `found` to put its result in, so `found` and readabilityAsked are declared
    // outside the loop, where they last as long as the request is used.
    std::optional<readability::Readability> found;
    if (check.readability)
        request.visitTree = readability::readabilityVisitor(readabilityAsked, found);
    std::vector<audit::AuditedPage> audited;
    for (const std::string& page : check.site.paths) {
        std::optional<std::string> bytes = readPage(page, context);
        if (!bytes) {
            context.err << shell::messages::kReadError << ": " << page << ": " << readProblem(page) << '\n';
            // One unreadable page does not end the run: the others are still audited and written,
            // and the status is kept for the end.
            status = kFileError;
            continue;
        }
        // Read in the chosen character set, as a run over many pages reads each page.
        const text::Encoding encoding = text::pageEncoding(*bytes, analysis.encoding).encoding;
        html::DocumentCache cache;
        // Gives the bytes away to a cache made for this page alone. The encoding had to be worked
        // out before this, and *bytes must not be read after it.
        cache.takePage(base::LoadedBytes(std::move(*bytes)));
        // Cleared for each page, so that a page for which the visitor stores nothing cannot take
        // over the findings of the page before it.
        found.reset();
        audited.push_back({page, pipeline::auditPage(cache, page, encoding, request)});
        if (found)
            addReadability(audited.back().result, std::move(*found));
    }

    const std::string text = formatted(check, audited);
    if (check.output) {
        if (!replaceFile(*check.output, text)) {
            context.err << shell::messages::kWriteError << ": " << *check.output << ": " << writeProblem(*check.output)
                        << '\n';
            return kFileError;
        }
    } else {
        context.out << text;
        // Flushing brings a failed write to light now, while it can still change the exit status;
        // without it the test below could miss text that is still in the buffer.
        context.out.flush();
        if (!context.out)
            return kFileError;
    }
    // Comes before the findings: with one unreadable page and an error in another, --fail-on error
    // gives 1 and not 4.
    if (status != kDone)
        return status;
    return reachesFailLevel(audited, check.failOn) ? kFindingsFound : kDone;
}

} // namespace

void registerCheckCommand(CommandLine& line)
{
    // The callback holds a share of this object, so the options outlive this function and the
    // values parsed later are the ones runCheck sees. `analysis` is held by reference and belongs
    // to `line`, which must last until the command has run.
    auto check = std::make_shared<CheckOptions>();
    AnalysisOptions& analysis = line.analysis();
    CLI::App& command =
        line.addCommand("check", "audit PAGE... for what search engines and social sites check",
                        [check, &analysis](const CliContext& context) { return runCheck(*check, analysis, context); });
    command
        .add_option("PAGE", check->site.paths,
                    "the pages to audit; a folder stands for the pages below it; - reads standard input")
        ->type_name("");
    command
        .add_option("--format", check->format,
                    "text (file:line:column: severity: message [code]), json, jsonl (one JSON object a page, "
                    "as report's) or sarif")
        ->check(oneOf({"text", "json", "jsonl", "sarif"}))
        ->type_name("text|json|jsonl|sarif");
    // The walk and graph options go into the same `site` that holds the paths, so manyPages can
    // judge them together.
    addWalkOptions(command, check->site);
    addGraphOptions(command, check->site.graph);
    command
        .add_option("--fail-on", check->failOn,
                    "exit with 4 when a finding of this severity or above is present: error, warning or notice")
        ->check(oneOf({"error", "warning", "notice"}))
        ->type_name("error|warning|notice");
    // Each --rule takes exactly one value: in "--rule title-length=30-65 page.html" the last word
    // stays a PAGE. Repeated ones are all kept, in the order given.
    command
        .add_option("--rule", check->rules,
                    "CODE=off|notice|warning|error, or a threshold such as title-length=30-65 (repeatable; "
                    "--list-rules lists them)")
        ->type_name("RULE")
        ->allow_extra_args(false)
        ->take_all();
    command.add_flag("--readability", check->readability,
                     "also check how readable the text is in the page's language (sentences, paragraphs, passive "
                     "voice, transitions, subheadings)");
    command.add_option("--language", check->language, "the page's language for --readability, overriding <html lang>")
        ->type_name("LANG");
    command.add_option("--focus", check->focus, "the focus keyphrase the page is about")->type_name("PHRASE");
    command.add_option("--output", check->output, "write the findings to FILE instead of standard output")
        ->check(fileNameGiven("write to standard output"))
        ->type_name("FILE");
    command.add_flag("--list-rules", check->listRules, "list every check's code, severity and meaning");
    // The parser accepts all of these options; runCheck then refuses those the audit cannot use,
    // with a message that says why.
    addAnalysisOptions(command, analysis);
    command.footer(
        "Over several pages or a folder, the findings across pages follow the pages' own\n"
        "(the same title or description on several pages, pages without either).\n"
        "Of the analysis options, check takes --prefs (the rules kept there) and --encoding.\n"
        "Exit status: 0 done, 1 a file could not be read or written, 2 usage error,\n"
        "4 a finding at or above --fail-on.\n"
        "Examples:\n"
        "  keyloom-cli check examples/sample.html\n"
        "  keyloom-cli check --format sarif --fail-on error --output audit.sarif site/\n"
        "  keyloom-cli check --focus 'oak chairs' --rule title-length=30-65 --rule meta-keywords=off page.html");
}

} // namespace keyloom::cli
