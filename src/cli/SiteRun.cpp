#include "SiteRun.h"

#include "FileProblem.h"
#include "LineEnds.h"
#include "ReportJson.h"
#include "ReportJsonV2.h"
#include "ShardRecords.h"

#include "OutputFile.h"
#include "PageSession.h"

#include "audit/AuditFormats.h"
#include "base/FileIO.h"
#include "base/WorkPool.h"
#include "graph/LinksJson.h"
#include "shell/Application.h"
#include "shell/Messages.h"
#include "site/GraphCounts.h"
#include "site/PageScan.h"
#include "site/SiteSummary.h"

#include "keyloom/Version.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace keyloom::cli {

namespace {

using Clock = std::chrono::steady_clock;

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The line "pages done of total, pages per second, time left" on a terminal,
// redrawn in place at most ten times a second.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, std::size_t total) : m_err(err), m_total(total), m_shown(::isatty(2) == 1) {}
    ~ProgressLine()
    {
        if (m_shown && m_drawn)
            m_err << "\r\x1b[K" << std::flush;
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void pageDone(std::size_t done)
    {
        if (!m_shown)
            return;
        const Clock::time_point now = Clock::now();
        // The last page is drawn even within the 100 ms, so the line ends on the full count.
        if (done < m_total && now - m_lastDrawn < std::chrono::milliseconds(100))
            return;
        m_lastDrawn = now;
        const double seconds = std::chrono::duration<double>(now - m_start).count();
        // With 50 of 200 pages done in 10 s the rate is 5.0 pages/s, and the 150 left take 30 s,
        // shown as 0:30. The tests here and below keep a zero time or rate from being a divisor.
        const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
        const long left = rate > 0 ? static_cast<long>(static_cast<double>(m_total - done) / rate) : 0;
        char line[128];
        std::snprintf(line, sizeof line, "\r%zu/%zu pages  %.1f pages/s  %ld:%02ld left\x1b[K", done, m_total, rate,
                      left / 60, left % 60);
        m_err << line << std::flush;
        m_drawn = true;
    }

private:
    std::ostream& m_err;
    std::size_t m_total;
    bool m_shown;
    bool m_drawn = false;
    // Set when the object is made, which scanPages does after the walk, so the time spent listing
    // pages does not lower the rate.
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastDrawn{};
};

// Why a page could not be read: the system's reason, or that it is no regular
// file.
std::string unreadablePageProblem(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return "not a regular file";
    return readProblem(path);
}

std::optional<audit::Severity> severityNamed(const std::optional<std::string>& name)
{
    if (!name)
        return std::nullopt;
    return audit::severityFromName(*name).value_or(audit::Severity::Notice);
}

// Writes the summary to its file or standard output; false after a message.
bool writeSummary(const site::SiteSummary& summary, const SiteOptions& options, std::ostream& out, std::ostream& err)
{
    const bool csv = *options.summary == "csv";
    const std::string text =
        csv ? (options.byteOrderMark ? "\xEF\xBB\xBF" : "") + site::summaryCsv(summary) : site::summaryJson(summary);
    if (!options.summaryOutput) {
        out << text << std::flush;
        return static_cast<bool>(out);
    }
    if (base::FileWriter().write(*options.summaryOutput, text))
        return true;
    err << "keyloom-cli: cannot write the summary to " << *options.summaryOutput
        << ": check that the folder exists and is writable\n";
    return false;
}

// A page's JSONL line up to its findings: the report without its closing brace.
std::string jsonlHead(const site::ScannedPage& scanned, std::optional<std::int64_t> words)
{
    std::string line = reportJsonV2(scanned.entry.path, scanned.page, scanned.textEncoding, scanned.analysis.headTags(),
                                    words, scanned.analysis.readability() ? &*scanned.analysis.readability() : nullptr);
    line.pop_back();
    return line;
}

// The rest of a page's JSONL line after its head, with the members after its summary.
std::string jsonlTail(const audit::AuditResult& audit, const site::PageSummary& summary, std::string_view more = {})
{
    std::string tail =
        ",\"findings\":" + audit::findingsJsonLine(audit) + ",\"summary\":" + site::pageSummaryJson(summary);
    tail += more;
    tail += "}\n";
    return tail;
}

// A page's links as the last member of its JSONL line, for merge; nothing when the graph has no page of that file.
std::string graphMember(const graph::SiteGraph& graph, const std::string& file)
{
    const graph::PageLinks* page = graph.pageFor(file);
    return page ? ",\"graph\":" + graph::pageLinksJson(graph, *page) : std::string();
}

} // namespace

bool failsAt(const site::SiteSummary& summary, audit::Severity threshold)
{
    for (const site::SiteFinding& finding : summary.findings)
        if (finding.severity >= threshold)
            return true;
    for (const site::PageSummary& page : summary.pages) {
        const std::pair<std::int64_t, audit::Severity> counts[] = {{page.errors, audit::Severity::Error},
                                                                   {page.warnings, audit::Severity::Warning},
                                                                   {page.notices, audit::Severity::Notice}};
        for (const auto& [count, severity] : counts)
            if (count > 0 && severity >= threshold)
                return true;
    }
    return false;
}

site::PageRenderer rendererFor(const SiteOptions& options)
{
    if (options.summary)
        return nullptr;
    const std::string format = options.format;
    const std::string lineEnds = options.lineEnds;
    const std::optional<std::int64_t> words = options.words;
    return [=](const site::ScannedPage& scanned) {
        const std::string& file = scanned.entry.path;
        if (format == "jsonl")
            return jsonlHead(scanned, words) + jsonlTail(scanned.audit, scanned.summary);
        // An empty page is not scanned and gives nothing, as for one page.
        if (scanned.page.cache.length() == 0)
            return std::string();
        if (format == "json")
            return reportJsonV2(file, scanned.page, scanned.textEncoding, scanned.analysis.headTags(), words,
                                scanned.analysis.readability() ? &*scanned.analysis.readability() : nullptr) +
                   '\n';
        if (format == "json-v1")
            return reportJson(file, scanned.page, scanned.textEncoding) + '\n';
        return withLineEnds(scanned.page.outputs.report, lineEnds);
    };
}

namespace {

// The pages of the run, each with its place in the whole list, before sharding.
std::vector<std::pair<std::uint64_t, site::PageEntry>> pagesOfRun(const SiteOptions& options, std::ostream& err,
                                                                  std::istream& in, bool& problems)
{
    site::PageWalk walk({options.includes, options.excludes});
    for (const std::string& path : options.paths)
        if (path == "-")
            walk.addNamedPage(path); // standard input, read once the pages are known
        else
            walk.addPath(path);
    if (options.filesFrom) {
        std::optional<std::string> list;
        if (*options.filesFrom == "-")
            list = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        else
            list = base::readWholeFile(*options.filesFrom);
        if (list) {
            walk.addListText(*list);
        } else {
            err << shell::messages::kReadError << ": " << *options.filesFrom << ": " << readProblem(*options.filesFrom)
                << '\n';
            problems = true;
        }
    }
    for (const site::WalkProblem& problem : walk.problems()) {
        if (problem.failure)
            err << shell::messages::kReadError << ": " << problem.path << ": " << problem.message
                << webAddressHint(problem.path) << '\n';
        else
            err << "keyloom-cli: warning: " << problem.path << ": " << problem.message << '\n';
        problems = problems || problem.failure;
    }
    site::Shard shard;
    if (options.shard)
        site::parseShard(*options.shard, shard);
    std::vector<std::pair<std::uint64_t, site::PageEntry>> pages;
    for (std::size_t i = 0; i < walk.pages().size(); ++i)
        if (shard.holds(walk.pages()[i].shardKey))
            pages.emplace_back(i, walk.pages()[i]);
    return pages;
}

int endOfRun(const site::SiteSummary& summary, const SiteOptions& options, bool problems)
{
    if (problems)
        return kFileError;
    const std::optional<audit::Severity> failOn = severityNamed(options.failOn);
    return failOn && failsAt(summary, *failOn) ? kFindingsFound : kDone;
}

// Every page of the run scanned on the pool, and audited with `rules` when they
// are given (`visitTree` then sees each page's parse); `take` gets each read
// page's result in run order. An unreadable page is reported and sets
// `problems`.
site::SiteSummary scanPages(base::WorkPool& pool, const shell::Application& app, const SiteOptions& options,
                            std::optional<audit::AuditRules> rules, std::string focus, const site::PageRenderer& render,
                            const CliContext& context, bool& problems,
                            const std::function<void(const site::PageEntry&, site::PageResult&)>& take,
                            audit::TreeVisitor visitTree = {})
{
    const auto pages = pagesOfRun(options, context.err, context.in, problems);
    std::string standardInput; // the page named "-", held in memory
    if (std::find(options.paths.begin(), options.paths.end(), "-") != options.paths.end())
        standardInput.assign(std::istreambuf_iterator<char>(context.in), std::istreambuf_iterator<char>());
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    site::ScanSetup setup = app.pageSettings();
    if (options.readability)
        setup.readability = options.readability;
    if (rules)
        setup.audit = pipeline::AuditRequest{std::move(*rules), std::move(focus), now, nullptr, std::move(visitTree)};

    std::vector<site::PageSummary> summaries;
    ProgressLine progress(context.err, pages.size());
    pool.runInOrder<site::PageResult>(
        pages.size(),
        [&](std::size_t i) {
            const site::PageEntry& entry = pages[i].second;
            if (entry.path == "-")
                return site::scanPageBytes(entry, base::LoadedBytes(std::string(standardInput)), pages[i].first, setup,
                                           render, site::AuditWithout::None);
            return site::scanOnePage(entry, pages[i].first, setup, render, site::AuditWithout::None);
        },
        [&](std::size_t i, site::PageResult& result) {
            if (!result.read) {
                context.err << shell::messages::kReadError << ": " << pages[i].second.path << ": "
                            << unreadablePageProblem(pages[i].second.path) << '\n';
                problems = true;
            } else {
                take(pages[i].second, result);
                summaries.push_back(std::move(result.summary));
            }
            progress.pageDone(i + 1);
        },
        base::noProgress(), base::HeldResults<site::PageResult>{site::heldBytesOf});
    return site::summariseSite(std::move(summaries));
}

unsigned jobsOf(const SiteOptions& options) { return options.jobs.value_or(base::WorkPool::hardwareThreads()); }

// The graph's options with the run's threads: the pool's, when the run has one.
graph::GraphSettings graphSettingsOf(const SiteOptions& options, base::WorkPool* pool = nullptr)
{
    return {options.graph.starts, options.graph.maxDepth, jobsOf(options), pool};
}

} // namespace

bool wantsManyPages(const SiteOptions& options)
{
    // No paths at all is caught by the first test, so front() is reached only with exactly one
    // path. A single page with --jobs 4 counts as many too. The look at the disk comes last.
    return options.paths.size() != 1 || options.format == "jsonl" || options.summary || options.filesFrom ||
           options.shard || options.jobs || !options.includes.empty() || !options.excludes.empty() || options.failOn ||
           isFolder(options.paths.front());
}

namespace {

// What a run over a site still holds when its output is written, left for the
// process's end: the system takes a process's memory back at once, where
// freeing it costs a call a block (a 10,000-page site's graph and audits are
// millions). Only the last run's is kept, so that runs in one process do not
// add up.
template <typename Held> void keepUntilTheProcessEnds(Held held)
{
    static std::mutex* lock = new std::mutex;      // never destroyed: nothing is freed as the process ends
    static auto* kept = new std::optional<Held>(); // reachable to the end, so no leak checker reports it
    const std::lock_guard<std::mutex> hold(*lock);
    *kept = std::move(held);
}

// Whether report's output shows anything of an audit: a summary's counts, a
// JSONL line's findings, the report's audit block, or --fail-on's verdict.
bool reportNeedsAudit(const shell::Application& app, const SiteOptions& options)
{
    return options.summary || options.failOn || options.format == "jsonl" || app.flags().includeAuditInReport;
}

} // namespace

int runSiteReport(const shell::Application& app, const SiteOptions& options, const CliContext& context)
{
    bool problems = false;
    // A folder's summary counts the checks across its links; a shard's JSONL carries the links for merge (a page's
    // record is otherwise the same however the page is named). Output that shows nothing of an audit needs neither the
    // audit nor the graph.
    const bool audited = reportNeedsAudit(app, options);
    const std::unique_ptr<graph::SiteGraph> graph = audited ? siteGraphFor(options.paths, options.graph) : nullptr;
    site::PageRenderer render = rendererFor(options);
    if (graph && render && options.format == "jsonl" && options.shard)
        render = [words = options.words, &graph](const site::ScannedPage& scanned) {
            return jsonlHead(scanned, words) +
                   jsonlTail(scanned.audit, scanned.summary, graphMember(*graph, scanned.entry.path));
        };
    const audit::AuditRules standardRules = audit::parseRuleSettings(app.flags().auditRules);
    std::optional<audit::AuditRules> rules;
    if (audited)
        rules = standardRules;
    base::WorkPool pool(jobsOf(options));
    site::SiteSummary summary = scanPages(
        pool, app, options, std::move(rules), "", render, context, problems,
        [&](const site::PageEntry&, site::PageResult& result) {
            context.out.write(result.output.data(), static_cast<std::streamsize>(result.output.size()));
        },
        graph ? graph->collector() : audit::TreeVisitor());
    if (graph && !options.shard)
        site::countGraphFindings(*graph, standardRules, graphSettingsOf(options, &pool), summary);
    else if (graph && render && options.format == "jsonl")
        context.out << crawlerFilesLine(*graph);
    if (options.summary && !writeSummary(summary, options, context.out, context.err))
        return kFileError;
    return endOfRun(summary, options, problems || !context.out);
}

int runSiteCheck(const shell::Application& app, const SiteOptions& options, const SiteCheck& check,
                 const CliContext& context)
{
    std::ostringstream buffer; // what --output gets, written when the run is over
    std::ostream& out = check.output ? buffer : context.out;
    std::vector<audit::AuditedPage> audited; // json and sarif are one document: their pages wait
    // A folder's pages wait for the checks across their links, which add to their findings. A shard
    // holds only some of the pages, whose links alone would make false orphans and broken links: its
    // JSONL carries the links, and merge checks them all.
    std::unique_ptr<graph::SiteGraph> graph = siteGraphFor(options.paths, options.graph);
    SiteOptions jsonl = options;
    jsonl.format = "jsonl";
    jsonl.summary.reset();
    site::PageRenderer render;
    if (graph && check.format == "jsonl") // the findings and summary wait for the checks across the links
        render = [words = options.words](const site::ScannedPage& scanned) { return jsonlHead(scanned, words); };
    else if (graph && check.format != "text")
        render = nullptr; // JSON and SARIF are made once the graph's findings are in
    else if (check.format == "jsonl")
        render = rendererFor(jsonl);
    else if (check.format == "text") // a folder's pages have the findings about their links merged in later
        render = [](const site::ScannedPage& scanned) { return audit::auditText(scanned.entry.path, scanned.audit); };
    base::WorkPool pool(jobsOf(options));
    std::vector<std::string> pageOutputs;
    std::vector<audit::PageTextReport> textReports;
    std::vector<audit::GroupFinding> siteFileFindings;
    bool problems = false;
    site::SiteSummary summary = scanPages(
        pool, app, options, check.rules, check.focus, render, context, problems,
        [&](const site::PageEntry& entry, site::PageResult& result) {
            if (graph && check.format == "text")
                textReports.emplace_back(std::move(result.output), entry.path, result.audit);
            else if (graph)
                pageOutputs.push_back(std::move(result.output));
            else
                out.write(result.output.data(), static_cast<std::streamsize>(result.output.size()));
            if ((graph && check.format == "jsonl") || check.format == "json" || check.format == "sarif")
                audited.push_back({entry.path, std::move(result.audit)});
        },
        graph ? graph->collector() : audit::TreeVisitor());
    if (graph) {
        graph::GraphFindings found;
        if (!options.shard) {
            found = graph->check(check.rules, graphSettingsOf(options, &pool));
            siteFileFindings = takeSiteFileFindings(found);
        }
        // Each page takes its findings from the link checks and has the rest of its output made (what follows its
        // JSONL head, or its text report with those findings merged in) on the pool; the main thread writes them in
        // page order meanwhile.
        const bool text = check.format == "text";
        const std::size_t lines = text ? textReports.size() : std::min(pageOutputs.size(), audited.size());
        const auto pageOutput = [&](std::size_t i, std::string& into) {
            site::PageSummary* counts = i < summary.pages.size() ? &summary.pages[i] : nullptr;
            if (text) {
                const std::vector<audit::Finding>& more = pageGraphFindings(found, textReports[i].file());
                if (counts)
                    site::addGraphFindings(*counts, more, check.rules);
                textReports[i].appendWith(into, more);
                return;
            }
            const std::vector<audit::Finding>& more = addPageGraphFindings(found, audited[i]);
            into += pageOutputs[i];
            std::string().swap(pageOutputs[i]);
            // A JSONL line's summary counts the page's own audit, as report's does, so that merge gives one summary:
            // the line is made before the summary takes the findings about the links.
            if (check.format == "jsonl" && counts) {
                into += jsonlTail(audited[i].result, *counts, graphMember(*graph, audited[i].file));
                audited[i].result = audit::AuditResult(); // its line is made: its memory serves the next lines
            }
            if (counts)
                site::addGraphFindings(*counts, more, check.rules);
        };
        // A few pages a task: handing a task's output over costs more than making one page's.
        constexpr std::size_t kPagesATask = 8;
        pool.runInOrder<std::string>(
            (lines + kPagesATask - 1) / kPagesATask,
            [&](std::size_t task) {
                std::string made;
                for (std::size_t i = task * kPagesATask; i < std::min(lines, (task + 1) * kPagesATask); ++i)
                    pageOutput(i, made);
                return made;
            },
            [&](std::size_t, std::string& made) { out.write(made.data(), static_cast<std::streamsize>(made.size())); },
            base::noProgress(), base::HeldResults<std::string>{[](const std::string& made) { return made.size(); }});
    }
    for (audit::GroupFinding& finding : siteFileFindings) // --fail-on counts them too
        summary.findings.push_back({finding.code, finding.severity, finding.message, finding.files});
    const std::vector<audit::GroupFinding> across = site::groupFindings(summary.findings, check.rules);
    if (check.format == "text")
        out << audit::groupFindingsText(across);
    else if (check.format == "jsonl")
        out << (graph ? crawlerFilesLine(*graph) : std::string()) << audit::groupFindingsJsonLine(across);
    else if (check.format == "json")
        out << audit::auditJson(audited, &across);
    else
        out << audit::auditSarif(audited, kVersionText, across);
    if (graph)
        keepUntilTheProcessEnds(std::make_tuple(std::move(graph), std::move(audited), std::move(textReports)));
    if (check.output) {
        if (!replaceFile(*check.output, buffer.str())) {
            context.err << shell::messages::kWriteError << ": " << *check.output << ": " << writeProblem(*check.output)
                        << '\n';
            return kFileError;
        }
    } else {
        context.out.flush();
    }
    return endOfRun(summary, options, problems || !context.out);
}

bool readSiteGraph(const shell::Application& app, const SiteOptions& options, graph::SiteGraph& graph,
                   const CliContext& context)
{
    bool problems = false;
    base::WorkPool pool(jobsOf(options));
    scanPages(
        pool, app, options, audit::parseRuleSettings(app.flags().auditRules), "", nullptr, context, problems,
        [](const site::PageEntry&, site::PageResult&) {}, graph.collector());
    return !problems;
}

FolderGraph readFolderGraph(std::string_view command, const SiteOptions& options, const AnalysisOptions& analysis,
                            const CliContext& context)
{
    FolderGraph read{siteGraphFor(options.paths, options.graph)};
    if (!read.graph) {
        context.err << "keyloom-cli: " << command << ": give the site's folder\n";
        read.status = kUsageError;
        return read;
    }
    read.status = withSettings(analysis, context, [&](const shell::Application& app) {
        read.complete = readSiteGraph(app, options, *read.graph, context);
        return kDone;
    });
    if (read.status != kDone)
        read.graph.reset();
    return read;
}

int runMerge(const SiteOptions& options, const audit::AuditRules& mergeRules, const CliContext& context)
{
    std::unique_ptr<graph::SiteGraph> shardGraph; // when the shards carry their pages' links
    std::optional<graph::CrawlerFiles> crawlerFiles;
    std::optional<std::vector<site::PageSummary>> pages =
        readShards(options.paths, context.err, [&](const std::string& line) {
            takeShardLinks(line, shardGraph);
            takeShardCrawlerFiles(line, crawlerFiles);
        });
    if (!pages)
        return kFileError; // nothing is written from shards that are not all there and whole
    site::SiteSummary summary = site::summariseSite(std::move(*pages));
    if (shardGraph && crawlerFiles) // else robots.txt and the sitemaps are read from the folder, when it is there
        shardGraph->takeCrawlerFiles(std::move(*crawlerFiles));
    if (shardGraph)
        site::countGraphFindings(*shardGraph, mergeRules, graphSettingsOf(options), summary);
    if (!writeSummary(summary, options, context.out, context.err))
        return kFileError;
    return endOfRun(summary, options, false);
}

} // namespace keyloom::cli
