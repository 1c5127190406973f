#include "CrawlRun.h"

#include "FileProblem.h"
#include "OutputFile.h"
#include "SiteGraphRun.h"
#include "SiteRun.h"

#include "audit/AuditFormats.h"
#include "base/FileIO.h"
#include "crawl/AddressParts.h"
#include "crawl/CrawlPages.h"
#include "crawl/Crawler.h"
#include "crawl/FetchedPageAnalysis.h"
#include "crawl/FolderMap.h"
#include "crawl/ServedComparison.h"
#include "shell/Application.h"
#include "shell/Messages.h"
#include "site/PageScan.h"
#include "site/PageWalk.h"
#include "site/SiteSummary.h"

#include "keyloom/Version.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace keyloom::cli {

namespace {

using Clock = std::chrono::steady_clock;

// Set by SIGINT while a crawl runs: the crawl ends and writes what it found.
std::atomic<bool> g_stopCrawl{false};

void stopCrawl(int) { g_stopCrawl.store(true); }

// SIGINT stops the crawl instead of the program while one of these lives.
class InterruptStopsCrawl {
public:
    InterruptStopsCrawl()
    {
        g_stopCrawl.store(false);
        struct sigaction action {};
        action.sa_handler = stopCrawl;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        m_installed = ::sigaction(SIGINT, &action, &m_previous) == 0;
    }
    ~InterruptStopsCrawl()
    {
        if (m_installed)
            ::sigaction(SIGINT, &m_previous, nullptr);
    }
    InterruptStopsCrawl(const InterruptStopsCrawl&) = delete;
    InterruptStopsCrawl& operator=(const InterruptStopsCrawl&) = delete;

private:
    struct sigaction m_previous {};
    bool m_installed = false;
};

// "N pages, M waiting, R pages/s" on a terminal, redrawn at most ten times a second.
class CrawlProgressLine {
public:
    explicit CrawlProgressLine(std::ostream& err) : m_err(err), m_shown(::isatty(2) == 1) {}
    ~CrawlProgressLine()
    {
        if (m_drawn)
            m_err << "\r\x1b[K" << std::flush;
    }
    CrawlProgressLine(const CrawlProgressLine&) = delete;
    CrawlProgressLine& operator=(const CrawlProgressLine&) = delete;

    void show(const crawl::CrawlProgress& progress)
    {
        const Clock::time_point now = Clock::now();
        if (!m_shown || now - m_lastDrawn < std::chrono::milliseconds(100))
            return;
        m_lastDrawn = now;
        const double seconds = std::chrono::duration<double>(now - m_start).count();
        const double rate = seconds > 0 ? static_cast<double>(progress.pagesDone) / seconds : 0.0;
        char line[128];
        std::snprintf(line, sizeof line, "\r%zu pages  %zu waiting  %.1f pages/s\x1b[K", progress.pagesDone,
                      progress.queued, rate);
        m_err << line << std::flush;
        m_drawn = true;
    }

private:
    std::ostream& m_err;
    bool m_shown;
    bool m_drawn = false;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastDrawn{};
};

std::vector<crawl::HeadTagValue> headTagValues(const audit::AuditResult& audit)
{
    return {{"canonical", audit.canonical}, {"description", audit.description.value_or("")},
            {"h1", audit.firstH1},          {"lang", audit.lang},
            {"og:title", audit.ogTitle},    {"title", audit.title.value_or("")}};
}

// What happens to each page as it arrives: named by its file, analysed,
// compared with its file, kept for the outputs; its body let go.
class CrawlListener : public crawl::CrawlListener {
public:
    CrawlListener(crawl::FetchedPageAnalyser& analyser, crawl::CrawlPages& pages, const crawl::FolderMap& files,
                  const crawl::FolderMap& compared, const site::ScanSetup& fileSetup, const CliContext& context)
        : m_analyser(analyser), m_pages(pages), m_files(files), m_compared(compared), m_fileSetup(fileSetup),
          m_context(context)
    {
    }

    crawl::PageReferences pageFetched(crawl::FetchedPage& page) override
    {
        if (!page.error.empty()) {
            m_context.err << "keyloom-cli: crawl: " << page.requested << ": " << page.error << '\n';
            m_failed = true;
        }
        const std::string address = page.address.empty() ? page.requested : page.address;
        // A page is in the outputs when it was analysed or the server said something
        // worth a finding; a 2xx answer that is no page (an image, a PDF) is only a target.
        // A page is named by the file that makes it, else by its address. One reached through
        // redirects is analysed when its own address is fetched: a redirect is named by the address asked.
        const bool redirected = !page.redirects.empty();
        const std::string name = redirected ? page.requested : m_files.fileFor(address).value_or(address);
        crawl::AnalysedPage analysed = redirected ? crawl::AnalysedPage() : m_analyser.analyse(page, name, m_sequence);
        if (!analysed.notice.empty())
            m_context.err << "keyloom-cli: crawl: " << address << ": " << analysed.notice << '\n';
        crawl::PageReferences references;
        if (analysed.analysed || redirected || page.status < 200 || page.status >= 300 || !page.error.empty()) {
            if (analysed.analysed)
                references = crawl::referencesOf(analysed.links);
            crawl::CrawledPage& kept = m_pages.add(page, std::move(analysed), name);
            ++m_sequence;
            if (kept.analysed)
                compare(kept);
        }
        page.body.clear();
        page.body.shrink_to_fit();
        return references;
    }

    void notice(const std::string& text) override { m_context.err << "keyloom-cli: crawl: " << text << '\n'; }
    void progress(const crawl::CrawlProgress& progress) override { m_progress.show(progress); }

    bool failed() const { return m_failed; }

private:
    void compare(crawl::CrawledPage& kept)
    {
        const std::optional<std::string> file = m_compared.fileFor(kept.address);
        if (!file)
            return;
        const site::PageResult inFile = site::scanOnePage({*file, *file}, 0, m_fileSetup, nullptr);
        if (!inFile.read) {
            m_context.err << shell::messages::kReadError << ": " << *file << ": " << readProblem(*file) << '\n';
            m_failed = true;
            return;
        }
        m_pages.addFindings(kept,
                            crawl::servedDifferenceFindings(
                                crawl::compareHeadTags(headTagValues(kept.audit), headTagValues(inFile.audit)), *file));
    }

    crawl::FetchedPageAnalyser& m_analyser;
    crawl::CrawlPages& m_pages;
    const crawl::FolderMap& m_files;
    const crawl::FolderMap& m_compared;
    const site::ScanSetup& m_fileSetup;
    const CliContext& m_context;
    CrawlProgressLine m_progress{m_context.err};
    std::uint64_t m_sequence = 0;
    bool m_failed = false;
};

std::optional<crawl::FolderMap> folderMapOf(const std::vector<std::string>& arguments, const CliContext& context)
{
    std::vector<crawl::FolderMapping> mappings;
    for (const std::string& argument : arguments) {
        std::string error;
        std::optional<crawl::FolderMapping> mapping = crawl::parseFolderMapping(argument, error);
        if (!mapping) {
            context.err << "keyloom-cli: --map: " << argument << ": " << (error.empty() ? "expected URL=FOLDER" : error)
                        << '\n';
            return std::nullopt;
        }
        mappings.push_back(std::move(*mapping));
    }
    return crawl::FolderMap(std::move(mappings));
}

// The start addresses of this shard: those whose host hashes to it.
std::vector<std::string> startsOfShard(const CrawlOptions& options)
{
    site::Shard shard;
    if (!options.shard || !site::parseShard(*options.shard, shard))
        return options.starts;
    std::vector<std::string> starts;
    for (const std::string& start : options.starts) {
        const std::optional<crawl::AddressParts> parts = crawl::addressParts(start);
        // The host with its port: two sites on one machine are two hosts.
        if (shard.holds(parts ? parts->origin.substr(parts->origin.find("://") + 3) : start))
            starts.push_back(start);
    }
    return starts;
}

crawl::CrawlSettings crawlSettings(const CrawlOptions& options)
{
    crawl::CrawlSettings settings;
    settings.starts = startsOfShard(options);
    settings.includes = options.includes;
    settings.excludes = options.excludes;
    settings.maxPages = options.maxPages;
    settings.maxDepth = options.maxDepth;
    settings.concurrencyPerHost = options.concurrency;
    settings.delay = std::chrono::milliseconds(options.delayMs);
    settings.timeout = std::chrono::seconds(options.timeoutSeconds);
    settings.maxBytes = options.maxBytes;
    settings.obeyRobots = !options.ignoreRobots;
    settings.userAgent = options.userAgent.empty() ? "Keyloom/" + std::string(kVersionText) : options.userAgent;
    settings.insecure = options.insecure;
    return settings;
}

std::optional<crawl::CrawlRules> crawlRules(const shell::Application& app, const CrawlOptions& options,
                                            const CliContext& context)
{
    crawl::CrawlRules rules(audit::parseRuleSettings(app.flags().auditRules));
    for (const std::string& setting : options.rules)
        if (const std::optional<std::string> problem = rules.apply(setting)) {
            context.err << "keyloom-cli: --rule: " << *problem
                        << "; 'keyloom-cli crawl --list-rules' lists the rules\n";
            return std::nullopt;
        }
    return rules;
}

std::vector<audit::GroupFinding> groupFindings(const std::vector<site::SiteFinding>& findings,
                                               const audit::AuditRules& rules)
{
    std::vector<audit::GroupFinding> groups;
    for (const site::SiteFinding& finding : findings)
        if (const std::optional<audit::Severity> severity = rules.severityOf(finding.code))
            groups.push_back({finding.code, *severity, finding.message, finding.pages});
    return groups;
}

// The JSONL line of a page: report's when the page was analysed, else its name, findings and summary.
std::string jsonlLine(const crawl::CrawledPage& page)
{
    if (!page.output.empty())
        return withFindings(page.output, page.audit, page.summary);
    return "{\"file\":" + site::jsonString(page.summary.file) + ",\"findings\":" + audit::findingsJsonLine(page.audit) +
           ",\"summary\":" + site::pageSummaryJson(page.summary) + "}\n";
}

std::string findingsOutput(const CrawlOptions& options, std::vector<crawl::CrawledPage>& pages,
                           const std::vector<audit::GroupFinding>& across)
{
    std::vector<audit::AuditedPage> audited;
    std::string text;
    for (crawl::CrawledPage& page : pages) {
        if (options.format == "jsonl")
            text += jsonlLine(page);
        else
            audited.push_back({page.name, std::move(page.audit)});
    }
    if (options.format == "jsonl")
        return text + audit::groupFindingsJsonLine(across);
    if (options.format == "json")
        return audit::auditJson(audited, &across);
    if (options.format == "sarif")
        return audit::auditSarif(audited, kVersionText, across);
    return audit::auditText(audited) + audit::groupFindingsText(across);
}

bool writeText(const std::optional<std::string>& path, const std::string& text, const CliContext& context)
{
    if (!path) {
        context.out << text << std::flush;
        return static_cast<bool>(context.out);
    }
    if (replaceFile(*path, text))
        return true;
    context.err << shell::messages::kWriteError << ": " << *path << ": " << writeProblem(*path) << '\n';
    return false;
}

bool failsAt(const site::SiteSummary& summary, audit::Severity threshold)
{
    for (const site::SiteFinding& finding : summary.findings)
        if (finding.severity >= threshold)
            return true;
    for (const site::PageSummary& page : summary.pages)
        if ((page.errors > 0 && audit::Severity::Error >= threshold) ||
            (page.warnings > 0 && audit::Severity::Warning >= threshold) ||
            (page.notices > 0 && audit::Severity::Notice >= threshold))
            return true;
    return false;
}

std::optional<crawl::CrawlState> readState(const std::string& path, const CliContext& context, bool& bad)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt; // the first run: the state is written at its end
    const std::optional<std::string> text = base::readWholeFile(path);
    std::string error;
    std::optional<crawl::CrawlState> state = text ? crawl::parseState(*text, error) : std::nullopt;
    if (!state) {
        context.err << shell::messages::kReadError << ": " << path << ": " << (text ? error : readProblem(path))
                    << '\n';
        bad = true;
    }
    return state;
}

// The pages' summaries in crawl order; the checks across pages compare the analysed
// pages only (an error page's missing title is no duplicate).
site::SiteSummary crawlSummary(const std::vector<crawl::CrawledPage>& pages)
{
    std::vector<site::PageSummary> analysed;
    std::vector<site::PageSummary> others;
    for (const crawl::CrawledPage& page : pages)
        (page.analysed ? analysed : others).push_back(page.summary);
    site::SiteSummary summary = site::summariseSite(std::move(analysed));
    summary.pages.insert(summary.pages.end(), others.begin(), others.end());
    std::stable_sort(summary.pages.begin(), summary.pages.end(),
                     [](const site::PageSummary& a, const site::PageSummary& b) { return a.sequence < b.sequence; });
    return summary;
}

} // namespace

std::string crawlRuleList()
{
    std::string text = "Over HTTP (crawl), on the page itself or on the page holding the link:\n";
    for (const audit::RuleInfo& rule : crawl::crawlRuleCatalog())
        text += std::string(rule.code) + " (" + std::string(audit::severityName(rule.defaultSeverity)) +
                "): " + std::string(rule.summary) + "\n";
    return text;
}

int runCrawl(const shell::Application& app, const CrawlOptions& options, const CliContext& context)
{
    const std::optional<crawl::CrawlRules> rules = crawlRules(app, options, context);
    if (!rules)
        return kUsageError;
    const std::optional<crawl::FolderMap> files = folderMapOf(options.maps, context);
    if (!files)
        return kUsageError;
    const crawl::CrawlSettings settings = crawlSettings(options);
    std::vector<crawl::FolderMapping> comparedFolders;
    if (options.compare)
        for (const std::string& start : settings.starts)
            if (const std::optional<crawl::AddressParts> parts = crawl::addressParts(start))
                comparedFolders.push_back({parts->origin + "/", *options.compare});
    const crawl::FolderMap compared(std::move(comparedFolders));

    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    site::ScanSetup setup = app.pageSettings();
    setup.audit = pipeline::AuditRequest{rules->audit(), "", now, nullptr, {}};
    const std::string chosenEncoding = setup.flags.pageEncoding;
    SiteOptions jsonl;
    jsonl.format = "jsonl";
    crawl::FetchedPageAnalyser analyser(setup, chosenEncoding,
                                        options.format == "jsonl" ? rendererFor(jsonl) : site::PageRenderer());
    crawl::HttpCheckSettings checkSettings;
    checkSettings.slowMs = options.slowMs;
    checkSettings.userAgent = crawl::productToken(settings.userAgent);
    crawl::CrawlPages pages(*rules, checkSettings);
    CrawlListener listener(analyser, pages, *files, compared, setup, context);

    bool badState = false;
    const std::optional<crawl::CrawlState> earlier =
        options.stateFile ? readState(*options.stateFile, context, badState) : std::nullopt;
    if (badState)
        return kFileError;
    crawl::Crawler crawler(settings, listener);
    if (earlier)
        crawler.resume(*earlier);
    crawl::CrawlOutcome outcome;
    {
        const InterruptStopsCrawl interrupt;
        outcome = crawler.run(g_stopCrawl);
    }
    bool problems = listener.failed();
    if (outcome.stopped)
        context.err << "keyloom-cli: crawl: stopped after " << outcome.pages
                    << " pages; the outputs hold what was found"
                    << (options.stateFile ? ", and --state " + *options.stateFile + " goes on from there" : "") << '\n';
    if (outcome.pageLimitReached)
        context.err << "keyloom-cli: crawl: --max-pages " << options.maxPages << " reached; links were left\n";
    if (outcome.blockedByRobots > 0)
        context.err << "keyloom-cli: crawl: " << outcome.blockedByRobots
                    << " addresses left out because robots.txt disallows them (--ignore-robots fetches them)\n";
    if (options.stateFile && !replaceFile(*options.stateFile, crawl::stateText(crawler.state()))) {
        context.err << shell::messages::kWriteError << ": " << *options.stateFile << ": "
                    << writeProblem(*options.stateFile) << '\n';
        problems = true;
    }

    pages.addLinkFindings([&](const std::string& address) { return crawler.answerFor(address); });
    site::SiteSummary summary = crawlSummary(pages.pages());
    const std::vector<audit::GroupFinding> across = groupFindings(summary.findings, rules->audit());
    if (options.summary) {
        const bool csv = *options.summary == "csv";
        const std::string text = csv ? (options.byteOrderMark ? "\xEF\xBB\xBF" : "") + site::summaryCsv(summary)
                                     : site::summaryJson(summary);
        if (!writeText(options.summaryOutput, text, context))
            return kFileError;
        if (options.output && !writeText(options.output, findingsOutput(options, pages.pages(), across), context))
            return kFileError;
    } else if (!writeText(options.output, findingsOutput(options, pages.pages(), across), context)) {
        return kFileError;
    }
    if (problems || outcome.stopped)
        return kFileError;
    const std::optional<audit::Severity> failOn =
        options.failOn ? audit::severityFromName(*options.failOn) : std::nullopt;
    return failOn && failsAt(summary, *failOn) ? kFindingsFound : kDone;
}

} // namespace keyloom::cli
