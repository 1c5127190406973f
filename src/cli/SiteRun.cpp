#include "SiteRun.h"

#include "FileProblem.h"
#include "ReportJson.h"
#include "ReportJsonV2.h"

#include "base/FileIO.h"
#include "shell/Application.h"
#include "shell/Messages.h"
#include "site/OrderedPool.h"
#include "site/PageScan.h"
#include "site/SiteSummary.h"

#include <chrono>
#include <cstdio>
#include <iterator>
#include <sys/stat.h>
#include <thread>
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
        if (done < m_total && now - m_lastDrawn < std::chrono::milliseconds(100))
            return;
        m_lastDrawn = now;
        const double seconds = std::chrono::duration<double>(now - m_start).count();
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
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastDrawn{};
};

// Why a page could not be read: the system's reason, or that it is no regular file.
std::string unreadablePageProblem(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return "not a regular file";
    return readProblem(path);
}

int severityRank(site::Severity severity) { return static_cast<int>(severity); }

std::optional<site::Severity> severityNamed(const std::optional<std::string>& name)
{
    if (!name)
        return std::nullopt;
    return *name == "error"     ? site::Severity::Error
           : *name == "warning" ? site::Severity::Warning
                                : site::Severity::Notice;
}

bool failsAt(const site::SiteSummary& summary, site::Severity threshold)
{
    for (const site::SiteFinding& finding : summary.findings)
        if (severityRank(finding.severity) <= severityRank(threshold))
            return true;
    for (const site::PageSummary& page : summary.pages) {
        const std::int64_t counts[] = {page.errors, page.warnings, page.notices};
        for (int rank = 0; rank <= severityRank(threshold); ++rank)
            if (counts[rank] > 0)
                return true;
    }
    return false;
}

// Writes the summary to its file or standard output; false after a message.
bool writeSummary(const site::SiteSummary& summary, const SiteOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string text = *options.summary == "csv" ? site::summaryCsv(summary) : site::summaryJson(summary);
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

// The report's text with its CR LF line ends, or LF ones.
std::string withLineEnds(const std::string& report, const std::string& lineEnds)
{
    if (lineEnds == "crlf")
        return report;
    std::string text;
    text.reserve(report.size());
    for (std::size_t i = 0; i < report.size(); ++i)
        if (!(report[i] == '\r' && i + 1 < report.size() && report[i + 1] == '\n'))
            text += report[i];
    return text;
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
        if (format == "jsonl") {
            std::string line = reportJsonV2(file, scanned.page, scanned.textEncoding, words);
            line.pop_back(); // the closing brace: the page's findings and summary follow
            return line + ",\"findings\":[],\"summary\":" + site::pageSummaryJson(scanned.summary) + "}\n";
        }
        // An empty page is not scanned and gives nothing, as for one page.
        if (scanned.page.cache.length() == 0)
            return std::string();
        if (format == "json")
            return reportJsonV2(file, scanned.page, scanned.textEncoding, words) + '\n';
        if (format == "json-v1")
            return reportJson(file, scanned.page, scanned.textEncoding) + '\n';
        return withLineEnds(scanned.page.outputs.report, lineEnds);
    };
}

// The pages of the run, each with its place in the whole list, before sharding.
std::vector<std::pair<std::uint64_t, site::PageEntry>> pagesOfRun(const SiteOptions& options, std::ostream& err,
                                                                  std::istream& in, bool& problems)
{
    site::PageWalk walk({options.includes, options.excludes});
    for (const std::string& path : options.paths)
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
            err << shell::messages::kReadError << ": " << *options.filesFrom << '\n';
            problems = true;
        }
    }
    for (const site::WalkProblem& problem : walk.problems()) {
        if (problem.failure)
            err << shell::messages::kReadError << ": " << problem.path << ": " << problem.message << '\n';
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
    const std::optional<site::Severity> failOn = severityNamed(options.failOn);
    return failOn && failsAt(summary, *failOn) ? kFindingsFound : kDone;
}

} // namespace

bool wantsManyPages(const SiteOptions& options)
{
    return options.paths.size() != 1 || options.format == "jsonl" || options.summary || options.filesFrom ||
           options.shard || options.jobs || !options.includes.empty() || !options.excludes.empty() || options.failOn ||
           isFolder(options.paths.front());
}

int runSiteReport(const shell::Application& app, const SiteOptions& options, const CliContext& context)
{
    bool problems = false;
    const auto pages = pagesOfRun(options, context.err, context.in, problems);
    const site::ScanSetup setup{app.flags(), app.filters(), app.userKeywords(), app.minMatchesText()};
    const site::PageRenderer render = rendererFor(options);
    const unsigned jobs = options.jobs.value_or(std::max(1u, std::thread::hardware_concurrency()));

    std::vector<site::PageSummary> summaries;
    ProgressLine progress(context.err, pages.size());
    site::runInOrder<site::PageResult>(
        pages.size(), jobs,
        [&](std::size_t i) { return site::scanOnePage(pages[i].second, pages[i].first, setup, render); },
        [&](std::size_t i, site::PageResult& result) {
            if (!result.read) {
                context.err << shell::messages::kReadError << ": " << pages[i].second.path << ": "
                            << unreadablePageProblem(pages[i].second.path) << '\n';
                problems = true;
            } else {
                context.out.write(result.output.data(), static_cast<std::streamsize>(result.output.size()));
                summaries.push_back(std::move(result.summary));
            }
            progress.pageDone(i + 1);
        });
    context.out.flush();
    const site::SiteSummary summary = site::summariseSite(std::move(summaries));
    if (options.summary && !writeSummary(summary, options, context.out, context.err))
        return kFileError;
    return endOfRun(summary, options, problems || !context.out);
}

int runMerge(const SiteOptions& options, const CliContext& context)
{
    bool problems = false;
    std::vector<site::PageSummary> pages;
    for (const std::string& path : options.paths) {
        const std::optional<std::string> text = base::readWholeFile(path);
        if (!text) {
            context.err << shell::messages::kReadError << ": " << path << '\n';
            problems = true;
            continue;
        }
        std::size_t lineNumber = 0;
        for (const std::string& line : site::listedPaths(*text)) {
            ++lineNumber;
            if (std::optional<site::PageSummary> page = site::pageSummaryFromJsonLine(line)) {
                pages.push_back(std::move(*page));
            } else {
                context.err << "keyloom-cli: " << path << ": line " << lineNumber
                            << " is not a page of report --format jsonl\n";
                problems = true;
            }
        }
    }
    const site::SiteSummary summary = site::summariseSite(std::move(pages));
    if (!writeSummary(summary, options, context.out, context.err))
        return kFileError;
    return endOfRun(summary, options, problems);
}

} // namespace keyloom::cli
