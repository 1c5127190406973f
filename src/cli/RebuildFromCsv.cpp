#include "RebuildFromCsv.h"

#include "FileProblem.h"
#include "PageSession.h"

#include "base/FileIO.h"
#include "base/LineDiff.h"
#include "metatags/FieldTable.h"
#include "metatags/MetaFields.h"
#include "metatags/MetaTagListFile.h"
#include "shell/Messages.h"
#include "site/CsvTable.h"

#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace keyloom::cli {

namespace {

struct PageFields {
    std::string file;
    std::vector<metatags::FieldText> fields; // value in UTF-8, as typed
};

// The rows of the table; nullopt after a message when the table is not one.
std::optional<std::vector<PageFields>> readTable(const std::string& csvFile, const CliContext& context)
{
    const std::optional<std::string> text = base::readWholeFile(csvFile);
    if (!text) {
        context.err << shell::messages::kReadError << ": " << csvFile << ": " << readProblem(csvFile) << '\n';
        return std::nullopt;
    }
    std::string problem;
    const auto table = site::parseCsv(*text, problem);
    if (!table || table->empty()) {
        context.err << "keyloom-cli: " << csvFile << ": " << (table ? "no header row" : problem) << '\n';
        return std::nullopt;
    }
    const std::vector<std::string>& header = table->front();
    int fileColumn = -1;
    std::vector<std::optional<metatags::FieldId>> fieldOfColumn(header.size());
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (header[c] == "file") {
            fileColumn = static_cast<int>(c);
        } else if (!(fieldOfColumn[c] = metatags::fieldNamed(header[c]))) {
            context.err << "keyloom-cli: " << csvFile << ": the column " << header[c]
                        << " names no field; 'keyloom-cli fields' lists them\n";
            return std::nullopt;
        }
    }
    if (fileColumn < 0) {
        context.err << "keyloom-cli: " << csvFile << ": the header has no column \"file\"\n";
        return std::nullopt;
    }
    std::vector<PageFields> pages;
    for (std::size_t r = 1; r < table->size(); ++r) {
        const std::vector<std::string>& row = (*table)[r];
        if (row.size() != header.size()) {
            context.err << "keyloom-cli: " << csvFile << ": row " << r + 1 << " has " << row.size()
                        << " cells, the header " << header.size() << '\n';
            return std::nullopt;
        }
        PageFields page{row[static_cast<std::size_t>(fileColumn)], {}};
        for (std::size_t c = 0; c < row.size(); ++c)
            if (fieldOfColumn[c] && !row[c].empty())
                page.fields.push_back({*fieldOfColumn[c], row[c]});
        pages.push_back(std::move(page));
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
    const std::optional<std::vector<PageFields>> pages = readTable(csvFile, context);
    if (!pages)
        return kFileError;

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
