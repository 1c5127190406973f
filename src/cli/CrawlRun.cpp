/*
 * Runs a whole crawl for the crawl command, from its settings to the written outputs and the exit
 * code. While the crawler runs, the listener names and analyses each page, moves its rendered line
 * to a temporary file and may compare it with a file on disk. After the run come the state file,
 * the findings on links, the summary and the outputs, in that order, because link findings need
 * the crawler's answers and writing the findings uses up the pages' audits. Bad settings or an
 * unusable state file end the run before anything is fetched.
 */
#include "CrawlRun.h"
#include "CrawlSession.h"

#include "FileProblem.h"
#include "OutputFile.h"
#include "SiteGraphRun.h"
#include "SiteRun.h"

#include "audit/AuditFormats.h"
#include "base/FileIO.h"
#include "crawl/AddressParts.h"
#include "crawl/CrawlIntake.h"
#include "crawl/CrawlPages.h"
#include "crawl/Crawler.h"
#include "crawl/FetchedPageAnalysis.h"
#include "crawl/FolderMap.h"
#include "crawl/ServedComparison.h"
#include "shell/Application.h"
#include "shell/Messages.h"
#include "site/PageScan.h"
#include "site/SiteSummary.h"

#include "keyloom/Version.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <sys/stat.h>

namespace keyloom::cli {

namespace {

// Each page's scan-time output (a JSONL line before its link findings) kept in a
// temporary file until the crawl is over, so that a long crawl holds no page's
// output in memory. The system removes the file when it is closed.
class OutputSpool {
public:
    // Where one text lies in the file; the length is kept here because the file holds no
    // separators.
    struct Span {
        long offset = 0;
        std::size_t length = 0;
    };

    // tmpfile() may give null; put() and take() then return none, and the output stays in its
    // page.
    OutputSpool() : m_file(std::tmpfile()) {}
    ~OutputSpool()
    {
        if (m_file)
            std::fclose(m_file);
    }
    // A copy would close the same FILE twice.
    OutputSpool(const OutputSpool&) = delete;
    OutputSpool& operator=(const OutputSpool&) = delete;

    // Moves `text` to the file; none (and `text` kept) when the file cannot take it.
    std::optional<Span> put(std::string& text)
    {
        // Seeking to the end keeps a read by take() from leaving the next write in the middle, and
        // C asks for a reposition between reading and writing one stream.
        if (!m_file || std::fseek(m_file, 0, SEEK_END) != 0)
            return std::nullopt;
        // ftell() gives -1 on failure, which the test below catches before anything is written.
        // The size is noted here, while `text` still holds its content.
        const Span span{std::ftell(m_file), text.size()};
        if (span.offset < 0 || std::fwrite(text.data(), 1, text.size(), m_file) != text.size())
            return std::nullopt;
        // Swapping with an empty string frees the memory, where clear() would keep the capacity.
        std::string().swap(text);
        return span;
    }
    // The text put there; none when it cannot be read back.
    std::optional<std::string> take(const Span& span)
    {
        // Sized in advance so that fread() can fill it; a short read gives none, not a cut text.
        std::string text(span.length, '\0');
        if (!m_file || std::fseek(m_file, span.offset, SEEK_SET) != 0 ||
            std::fread(text.data(), 1, text.size(), m_file) != text.size())
            return std::nullopt;
        return text;
    }

private:
    std::FILE* m_file;
};

// What happens to each page as it arrives: named by its file, analysed,
// compared with its file, kept for the outputs; its body let go.
class CrawlListener : public crawl::CrawlListener {
public:
    // Apart from what the intake makes of its arguments, the listener keeps references, so the
    // pages, the folder map, the setup and the context must outlive it.
    CrawlListener(crawl::FetchedPageAnalyser& analyser, crawl::CrawlPages& pages, const crawl::FolderMap& files,
                  const crawl::FolderMap& compared, const site::ScanSetup& fileSetup, const CliContext& context)
        : m_intake(analyser, pages, files), m_pages(pages), m_compared(compared), m_fileSetup(fileSetup),
          m_context(context)
    {
    }

    crawl::PageReferences pageFetched(crawl::FetchedPage& page) override
    {
        crawl::TakenPage taken = m_intake.take(page);
        for (const std::string& notice : taken.notices)
            m_context.err << "keyloom-cli: crawl: " << notice << '\n';
        // The failure shows in the exit code at the end; the crawl itself goes on.
        if (!page.error.empty())
            m_failed = true;
        if (taken.kept) {
            // Each kept page adds one entry, with or without a span, so that spans[i] belongs to
            // page i when the findings are written. An empty output is not put in the file.
            spans.push_back(taken.kept->output.empty() ? std::nullopt : m_spool.put(taken.kept->output));
            if (taken.kept->analysed)
                compare(*taken.kept);
        }
        page.body.clear();
        page.body.shrink_to_fit();
        return std::move(taken.references);
    }

    void notice(const std::string& text) override { m_context.err << "keyloom-cli: crawl: " << text << '\n'; }
    void progress(const crawl::CrawlProgress& progress) override { m_progress.show(progress); }

    bool failed() const { return m_failed; }
    // Where each kept page's output went (none: it stayed in the page), in page order.
    std::vector<std::optional<OutputSpool::Span>> spans;
    OutputSpool& spool() { return m_spool; }

private:
    // Scans the file that belongs to the page's address, compares the head tags of both and adds
    // the differences to the page's findings. This happens after the page's line was spooled, so
    // jsonlLine() has to put the findings in later.
    void compare(crawl::CrawledPage& kept)
    {
        const std::optional<std::string> file = m_compared.fileFor(kept.address);
        if (!file)
            return;
        const site::PageResult inFile = site::scanOnePage({*file, *file}, 0, m_fileSetup, nullptr);
        // A file that cannot be read is reported and makes the run fail, but the page keeps its
        // other findings.
        if (!inFile.read) {
            m_context.err << shell::messages::kReadError << ": " << *file << ": " << readProblem(*file) << '\n';
            m_failed = true;
            return;
        }
        m_pages.addFindings(
            kept,
            crawl::servedDifferenceFindings(
                crawl::compareHeadTags(crawl::headTagValues(kept.audit), crawl::headTagValues(inFile.audit)), *file));
    }

    crawl::CrawlIntake m_intake;
    crawl::CrawlPages& m_pages;
    const crawl::FolderMap& m_compared;
    const site::ScanSetup& m_fileSetup;
    const CliContext& m_context;
    // Must stay declared after m_context, which its initialiser reads.
    CrawlProgressLine m_progress{m_context.err};
    OutputSpool m_spool;
    bool m_failed = false;
};

// The first argument that cannot be parsed ends the work with a message and no map; an empty list
// gives a map without mappings, which is no error.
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

std::optional<crawl::CrawlRules> crawlRules(const shell::Application& app, const CrawlOptions& options,
                                            const CliContext& context)
{
    // The rule settings from the program's flags come first, and each --rule is applied on top in
    // the order given; the first bad one is reported and none are returned.
    crawl::CrawlRules rules(audit::parseRuleSettings(app.flags().auditRules));
    for (const std::string& setting : options.rules)
        if (const std::optional<std::string> problem = rules.apply(setting)) {
            context.err << "keyloom-cli: --rule: " << *problem
                        << "; 'keyloom-cli crawl --list-rules' lists the rules\n";
            return std::nullopt;
        }
    return rules;
}

bool writeText(const std::optional<std::string>& path, const std::string& text, const CliContext& context)
{
    // Flushed before the test, since a buffered write to a full disk may fail only then.
    if (!path) {
        context.out << text << std::flush;
        return static_cast<bool>(context.out);
    }
    if (replaceFile(*path, text))
        return true;
    context.err << shell::messages::kWriteError << ": " << *path << ": " << writeProblem(*path) << '\n';
    return false;
}

// The JSONL line of a page: report's when the page was analysed, else its name, findings and summary.
std::string jsonlLine(const crawl::CrawledPage& page, const std::string& output)
{
    // The spooled line was made before the comparison and link findings, so the current audit and
    // summary are put into it here. An empty output means there is no such line, and a short
    // object is built instead.
    if (!output.empty())
        return withFindings(output, page.audit, page.summary);
    return "{\"file\":" + site::jsonString(page.summary.file) + ",\"findings\":" + audit::findingsJsonLine(page.audit) +
           ",\"summary\":" + site::pageSummaryJson(page.summary) + "}\n";
}

// The findings in their format, given to `write` a piece at a time (a JSONL line a
// page); false when a page's spooled output could not be read back.
bool writeFindings(const CrawlOptions& options, std::vector<crawl::CrawledPage>& pages, CrawlListener& listener,
                   const std::vector<audit::GroupFinding>& across, const std::function<void(std::string_view)>& write)
{
    if (options.format == "jsonl") {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // Starts from the output still in the page, for a page that could not be spooled; a
            // span, where there is one, replaces it by the text read back.
            std::optional<std::string> output = pages[i].output;
            if (i < listener.spans.size() && listener.spans[i])
                output = listener.spool().take(*listener.spans[i]);
            if (!output)
                return false;
            write(jsonlLine(pages[i], *output));
        }
        // The findings across pages follow as a last line, after the lines of the pages.
        write(audit::groupFindingsJsonLine(across));
        return true;
    }
    if (options.format == "text") { // a page at a time, as a folder's check writes it
        for (crawl::CrawledPage& page : pages) {
            write(audit::auditText({{page.name, std::move(page.audit)}}));
            // The audit was moved out above; resetting it leaves the page in a known, empty state.
            // Nothing may read the audits of these pages afterwards.
            page.audit = {};
        }
        write(audit::groupFindingsText(across));
        return true;
    }
    // JSON and SARIF are one document over the whole crawl, so the audits are gathered before the
    // single write.
    std::vector<audit::AuditedPage> audited;
    for (crawl::CrawledPage& page : pages)
        audited.push_back({page.name, std::move(page.audit)});
    write(options.format == "json" ? audit::auditJson(audited, &across)
                                   : audit::auditSarif(audited, kVersionText, across));
    return true;
}

// The findings to --output FILE (whole or not at all) or standard output (as they are made).
bool writeFindingsTo(const CrawlOptions& options, std::vector<crawl::CrawledPage>& pages, CrawlListener& listener,
                     const std::vector<audit::GroupFinding>& across, const CliContext& context)
{
    std::string text;
    // For a file the pieces are collected first, so a failed read-back leaves the existing file
    // untouched; for standard output each piece goes out at once and no full copy is held.
    const bool made = writeFindings(options, pages, listener, across, [&](std::string_view piece) {
        if (options.output)
            text.append(piece);
        else
            context.out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    if (!made) {
        context.err << "keyloom-cli: crawl: the pages' outputs kept in a temporary file could not be read back\n";
        return false;
    }
    if (!options.output) {
        context.out.flush();
        return static_cast<bool>(context.out);
    }
    return writeText(options.output, text, context);
}

// Tells two cases of "no state" apart: `bad` stays as it was when there is no file yet, and
// becomes true when the file cannot be read or parsed. The caller must set it to false first.
std::optional<crawl::CrawlState> readState(const std::string& path, const CliContext& context, bool& bad)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt; // the first run: the state is written at its end
    const std::optional<std::string> text = base::readWholeFile(path);
    std::string error;
    std::optional<crawl::CrawlState> state = text ? crawl::parseState(*text, error) : std::nullopt;
    if (!state) {
        // `error` is filled by the parser, so it explains a file that was read; readProblem()
        // explains one that was not.
        context.err << shell::messages::kReadError << ": " << path << ": " << (text ? error : readProblem(path))
                    << '\n';
        bad = true;
    }
    return state;
}

} // namespace

// Builds one line for each rule, in the form CODE (severity): summary, in the catalog's order.
std::string crawlRuleList()
{
    std::string text = "Over HTTP (crawl), on the page itself or on the page holding the link:\n";
    for (const audit::RuleInfo& rule : crawl::crawlRuleCatalog())
        text += std::string(rule.code) + " (" + std::string(audit::severityName(rule.defaultSeverity)) +
                "): " + std::string(rule.summary) + "\n";
    return text;
}

bool isWebAddress(std::string_view path) { return path.starts_with("http://") || path.starts_with("https://"); }

// Returns kUsageError for a bad rule or mapping, and kFileError for trouble with files, hosts or
// an interrupted run. That comes before kFindingsFound, so a crawl with such problems does not
// report its findings through the exit code.
int runCrawl(const shell::Application& app, const CrawlOptions& options, const CliContext& context)
{
    const std::optional<crawl::CrawlRules> rules = crawlRules(app, options, context);
    if (!rules)
        return kUsageError;
    const std::optional<crawl::FolderMap> files = folderMapOf(options.maps, context);
    if (!files)
        return kUsageError;
    const crawl::CrawlSettings settings = crawlSettings(options);
    // Each start address whose parts can be read maps its origin, with a "/" added, to the
    // --compare folder, so a start deeper in the site still covers the whole host. Several starts
    // share the one folder.
    std::vector<crawl::FolderMapping> comparedFolders;
    if (options.compare)
        for (const std::string& start : settings.starts)
            if (const std::optional<crawl::AddressParts> parts = crawl::addressParts(start))
                comparedFolders.push_back({parts->origin + "/", *options.compare});
    const crawl::FolderMap compared(std::move(comparedFolders));

    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The analyser and the listener's file scans both work from this setup, so a served page and
    // its file are examined under the same rules.
    site::ScanSetup setup = app.pageSettings();
    setup.audit = pipeline::AuditRequest{rules->audit(), "", now, nullptr, {}};
    const std::string chosenEncoding = setup.flags.pageEncoding;
    SiteOptions jsonl;
    jsonl.format = "jsonl";
    // Only the jsonl format needs a rendered line for each page; the others get an empty renderer.
    crawl::FetchedPageAnalyser analyser(setup, chosenEncoding,
                                        options.format == "jsonl" ? rendererFor(jsonl) : site::PageRenderer());
    crawl::HttpCheckSettings checkSettings = crawl::httpCheckSettings(rules->audit().thresholds());
    if (options.slowMs)
        checkSettings.slowMs = *options.slowMs;
    crawl::CrawlPages pages(*rules, checkSettings);
    CrawlListener listener(analyser, pages, *files, compared, setup, context);

    bool badState = false;
    const std::optional<crawl::CrawlState> earlier =
        options.stateFile ? readState(*options.stateFile, context, badState) : std::nullopt;
    // Stopping here also protects the file: the crawl would otherwise replace the state it could
    // not read when it ends.
    if (badState)
        return kFileError;
    crawl::Crawler crawler(settings, listener);
    // The earlier state has to be loaded before run() starts.
    if (earlier)
        crawler.resume(*earlier);
    crawl::CrawlOutcome outcome;
    {
        const InterruptStopsCrawl interrupt;
        outcome = crawler.run(InterruptStopsCrawl::stopFlag());
    }
    // Only noted here, so that the state and the outputs are still written before the run ends
    // with kFileError.
    bool problems = listener.failed() || outcome.hostsShutOut > 0;
    if (outcome.stopped)
        context.err << "keyloom-cli: crawl: stopped after " << outcome.pages
                    << " pages; the outputs hold what was found"
                    << (options.stateFile ? ", and --state " + *options.stateFile + " goes on from there" : "") << '\n';
    if (outcome.pageLimitReached)
        context.err << "keyloom-cli: crawl: --max-pages " << options.maxPages << " reached; links were left\n";
    if (outcome.blockedByRobots > 0)
        context.err << "keyloom-cli: crawl: " << outcome.blockedByRobots
                    << " addresses left out because robots.txt disallows them (--ignore-robots fetches them)\n";
    // Written before the outputs, so that a failure there does not lose the crawl's progress. A
    // failure here is remembered, and the outputs still follow.
    if (options.stateFile && !replaceFile(*options.stateFile, crawl::stateText(crawler.state()))) {
        context.err << shell::messages::kWriteError << ": " << *options.stateFile << ": "
                    << writeProblem(*options.stateFile) << '\n';
        problems = true;
    }

    // Needs the answers for the links' targets, so it runs after the crawl, and before the summary
    // so that its findings are counted there.
    pages.addLinkFindings([&](const std::string& address) { return crawler.answerFor(address); });
    // Must come before the findings are written, because writeFindings() moves the audits out of
    // the pages for every format but jsonl.
    site::SiteSummary summary = crawl::crawlSummary(pages.pages(), false);
    const std::vector<audit::GroupFinding> across = site::groupFindings(summary.findings, rules->audit());
    // With a summary, the findings are written only when --output names a file, so they do not mix
    // with a summary on standard output. Without one they are written in either case.
    if (options.summary) {
        const bool csv = *options.summary == "csv";
        // The byte order mark goes before CSV only; any other summary value gives JSON, without a
        // mark.
        const std::string text = csv ? (options.byteOrderMark ? "\xEF\xBB\xBF" : "") + site::summaryCsv(summary)
                                     : site::summaryJson(summary);
        if (!writeText(options.summaryOutput, text, context))
            return kFileError;
        if (options.output && !writeFindingsTo(options, pages.pages(), listener, across, context))
            return kFileError;
    } else if (!writeFindingsTo(options, pages.pages(), listener, across, context)) {
        return kFileError;
    }
    // Checked after the outputs were written, so an interrupted crawl still leaves its results.
    if (problems || outcome.stopped)
        return kFileError;
    const std::optional<audit::Severity> failOn =
        options.failOn ? audit::severityFromName(*options.failOn) : std::nullopt;
    // Without --fail-on the findings do not affect the exit code; with it, failsAt() compares the
    // summary with the given severity.
    return failOn && failsAt(summary, *failOn) ? kFindingsFound : kDone;
}

} // namespace keyloom::cli
