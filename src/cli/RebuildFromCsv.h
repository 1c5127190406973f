#pragma once

#include "AnalysisOptions.h"
#include "CommandLine.h"

#include <optional>
#include <string>

namespace keyloom::cli {

// How rebuild --from-csv writes, from the rebuild command's options.
struct CsvRebuild {
    bool force = false;
    bool dryRun = false; // list each page as "would be rewritten" or "unchanged"; write nothing
    bool diff = false;   // print each page's unified diff; write nothing
    bool keepKeywords = false;
    std::optional<std::string> backupSuffix; // keep each page written over as its name + this
};

// rebuild --from-csv: a column "file" and one column a field name (META names
// and head tags as --field takes them; the summary CSV's "title" for the page
// title, its other columns left out); each row, one a page, rebuilds its page in place
// with the fields of that row set (an empty cell leaves the field as the scan
// found it). Every page is loaded, scanned and rebuilt in memory first; only
// when all of them pass are they written, one after the other. A failure while
// writing (the page or its backup) names the pages written so far.
int rebuildFromCsv(const AnalysisOptions& analysis, const std::string& csvFile, const CsvRebuild& how,
                   const CliContext& context);

} // namespace keyloom::cli
