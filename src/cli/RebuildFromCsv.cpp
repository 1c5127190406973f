#include "RebuildFromCsv.h"

#include "CrawlRun.h"
#include "FileProblem.h"
#include "NearestName.h"
#include "PageSession.h"

#include "base/FileIO.h"
#include "base/LineDiff.h"
#include "metatags/FieldTable.h"
#include "metatags/MetaFields.h"
#include "metatags/MetaTagListFile.h"
#include "shell/Messages.h"
#include "site/CsvTable.h"
#include "site/SiteSummary.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace keyloom::cli {

namespace {

struct PageFields {
    std::string file;
    std::size_t row = 0;                     // in the table, the header being row 1
    std::vector<metatags::FieldText> fields; // value in UTF-8, as typed
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The columns of the summary CSV (report --summary csv), so that a summary can
// be given back: those that are not fields are left out.
std::vector<std::string> summaryColumns()
{
    // A crawl's table has the server's columns too.
    site::SiteSummary crawled;
    crawled.pages.emplace_back().http.emplace();
    std::string problem;
    const auto header = site::parseCsv(site::summaryCsv(crawled), problem);
    return header && !header->empty() ? header->front() : std::vector<std::string>{};
}

std::vector<std::string> fieldNames()
{
    std::vector<std::string> names;
    for (const metatags::Field& field : metatags::fieldTable())
        names.emplace_back(field.name);
    return names;
}

// The field a column names: a field's own name, or the summary's "title" for
// the page title.
std::optional<metatags::FieldId> fieldOfColumn(const std::string& name)
{
    return metatags::fieldNamed(name == "title" ? std::string("pagetitle") : name);
}

// Where each column goes; nullopt after a message (and `status` set) when the
// header is not one of a table of fields.
struct Columns {
    int file = -1;
    std::vector<std::optional<metatags::FieldId>> fields; // none: ignored
};

std::optional<Columns> readHeader(const std::vector<std::string>& header, const std::string& csvFile,
                                  const CliContext& context, int& status)
{
    static const std::vector<std::string> summary = summaryColumns();
    Columns columns;
    columns.fields.resize(header.size());
    std::string ignored;
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (header[c] == "file") {
            columns.file = static_cast<int>(c);
        } else if ((columns.fields[c] = fieldOfColumn(header[c]))) {
            continue;
        } else if (std::find(summary.begin(), summary.end(), header[c]) != summary.end()) {
            ignored += (ignored.empty() ? "" : ", ") + header[c];
        } else {
            context.err << "keyloom-cli: " << csvFile << ": the column " << header[c] << " names no field"
                        << suggestion(header[c], fieldNames()) << "; 'keyloom-cli fields' lists them\n";
            status = kUsageError;
            return std::nullopt;
        }
    }
    if (columns.file < 0) {
        context.err << "keyloom-cli: " << csvFile << ": the header has no column \"file\"\n";
        status = kFileError;
        return std::nullopt;
    }
    if (!ignored.empty())
        context.err << "keyloom-cli: notice: " << csvFile << ": the summary's columns " << ignored
                    << " are not fields: left out\n";
    return columns;
}

// What tells pages apart: the file itself when it exists (another spelling or
// another hard link is the same page), else its path made plain.
std::string pageIdentity(const std::string& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0)
        return "inode " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    std::error_code error;
    return "path " + std::filesystem::absolute(file, error).lexically_normal().string();
}

// Two rows for one page would write it twice, the second backup over the
// first (losing the original): a usage error naming both rows.
bool eachPageOnce(const std::vector<PageFields>& pages, const std::string& csvFile, const CliContext& context)
{
    std::map<std::string, std::size_t> rowOf;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const auto [seen, isNew] = rowOf.emplace(pageIdentity(pages[i].file), i);
        if (isNew)
            continue;
        context.err << "keyloom-cli: " << csvFile << ": rows " << pages[seen->second].row << " and " << pages[i].row
                    << " name the same page (" << pages[seen->second].file << ", " << pages[i].file
                    << "): give each page one row\n";
        return false;
    }
    return true;
}

// The rows of the table; nullopt after a message (and `status` set) when the
// table is not one.
std::optional<std::vector<PageFields>> readTable(const std::string& csvFile, const CliContext& context, int& status)
{
    status = kFileError;
    const std::optional<std::string> text = base::readWholeFile(csvFile);
    if (!text) {
        context.err << shell::messages::kReadError << ": " << csvFile << ": " << readProblem(csvFile) << '\n';
        return std::nullopt;
    }
    // Spreadsheets put a byte-order mark before UTF-8.
    std::string_view body(*text);
    if (body.starts_with(kByteOrderMark))
        body.remove_prefix(kByteOrderMark.size());
    std::string problem;
    const auto table = site::parseCsv(body, problem);
    if (!table || table->empty()) {
        context.err << "keyloom-cli: " << csvFile << ": " << (table ? "no header row" : problem) << '\n';
        return std::nullopt;
    }
    const std::vector<std::string>& header = table->front();
    const std::optional<Columns> columns = readHeader(header, csvFile, context, status);
    if (!columns)
        return std::nullopt;
    std::vector<PageFields> pages;
    for (std::size_t r = 1; r < table->size(); ++r) {
        const std::vector<std::string>& row = (*table)[r];
        if (row.size() != header.size()) {
            context.err << "keyloom-cli: " << csvFile << ": row " << r + 1 << " has " << row.size()
                        << " cells, the header " << header.size() << '\n';
            return std::nullopt;
        }
        PageFields page{row[static_cast<std::size_t>(columns->file)], r + 1, {}};
        if (isWebAddress(page.file)) {
            // A crawl's row for a page no --map covered (or no file makes): there is no file to rebuild.
            context.err << "keyloom-cli: notice: " << csvFile << ": row " << r + 1 << ": " << page.file
                        << " is an address, not a file: left out (crawl --map URL=FOLDER names the files)\n";
            continue;
        }
        for (std::size_t c = 0; c < row.size(); ++c)
            if (columns->fields[c] && !row[c].empty())
                page.fields.push_back({*columns->fields[c], row[c]});
        pages.push_back(std::move(page));
    }
    if (!eachPageOnce(pages, csvFile, context)) {
        status = kUsageError;
        return std::nullopt;
    }
    return pages;
}

// The page rebuilt with its fields; nullopt after a message (unreadable, or
// the structure check failed without --force). An empty page gives itself.
std::optional<std::string> rebuiltPage(const AnalysisOptions& analysis, const PageFields& page, const CsvRebuild& how,
                                       const CliContext& context, int& status)
{
    std::optional<std::string> rebuilt;
    std::ostringstream quiet;
    const CliContext inner{quiet, context.err, context.in, context.programFolder};
    status = analysePage(analysis, page.file, inner, how.force,
                         [&](shell::Application& app, shell::Commands& commands, HeadlessPlatform&) {
                             if (how.keepKeywords)
                                 commands.metaFields.setFieldText(metatags::fieldIndex("keywords"),
                                                                  app.page().metaTags.valueOf("keywords"));
                             commands.metaFields.typeFieldTexts(page.fields); // the table is UTF-8
                             rebuilt = commands.pages.rebuiltPage();
                             return rebuilt ? kDone : kStructureError;
                         });
    if (status == kDone && !rebuilt)
        rebuilt = base::readWholeFile(page.file); // empty: nothing to rebuild
    return status == kDone ? rebuilt : std::nullopt;
}

} // namespace

int rebuildFromCsv(const AnalysisOptions& analysis, const std::string& csvFile, const CsvRebuild& how,
                   const CliContext& context)
{
    int tableStatus = kDone;
    const std::optional<std::vector<PageFields>> pages = readTable(csvFile, context, tableStatus);
    if (!pages)
        return tableStatus;

    // Every page is checked before the first is written; the rebuilt bytes are
    // made again when writing, so memory holds one page at a time.
    int worst = kDone;
    for (const PageFields& page : *pages) {
        int status = kDone;
        const std::optional<std::string> rebuilt = rebuiltPage(analysis, page, how, context, status);
        if (status != kDone) {
            worst = worst == kDone ? status : worst;
            continue;
        }
        const std::string before = base::readWholeFile(page.file).value_or("");
        if (how.diff)
            context.out << base::LineDiff(before, *rebuilt).unified(page.file, page.file + " (rebuilt)");
        if (how.dryRun) {
            context.out << page.file << ": " << (*rebuilt == before ? "unchanged" : "would be rewritten");
            if (*rebuilt != before && how.backupSuffix)
                context.out << ", keeping the old file as " << page.file << *how.backupSuffix;
            context.out << '\n';
        }
    }
    if (worst != kDone) {
        context.err << "keyloom-cli: nothing written: fix the pages above (or give --force) and run again\n";
        return worst;
    }
    if (how.dryRun || how.diff) {
        context.out.flush();
        return context.out ? kDone : kFileError;
    }

    std::vector<std::string> written;
    const auto stopWithWritten = [&](int status) {
        context.err << "keyloom-cli: stopped; pages written so far (" << written.size() << "):\n";
        for (const std::string& file : written)
            context.err << "  " << file << '\n';
        return status;
    };
    for (const PageFields& page : *pages) {
        int status = kDone;
        const std::optional<std::string> rebuilt = rebuiltPage(analysis, page, how, context, status);
        if (!rebuilt)
            return stopWithWritten(status == kDone ? kFileError : status);
        if (how.backupSuffix) {
            const std::optional<std::string> old = base::readWholeFile(page.file);
            const std::string backup = page.file + *how.backupSuffix;
            if (!old || !base::FileWriter().write(backup, *old)) {
                context.err << (old ? shell::messages::kWriteError : shell::messages::kReadError) << ": "
                            << (old ? backup : page.file) << ": "
                            << (old ? writeProblem(backup) : readProblem(page.file)) << "; " << page.file
                            << " was not written\n";
                return stopWithWritten(kFileError);
            }
        }
        if (!base::FileWriter().write(page.file, *rebuilt)) {
            context.err << shell::messages::kWriteError << ": " << page.file << ": " << writeProblem(page.file) << '\n';
            return stopWithWritten(kFileError);
        }
        written.push_back(page.file);
    }
    context.out.flush();
    return kDone;
}

} // namespace keyloom::cli
