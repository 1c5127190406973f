#pragma once

#include "AnalysisOptions.h"
#include "CommandLine.h"

#include <string>

namespace keyloom::cli {

// rebuild --from-csv: a column "file" and one column a field name; each row
// rebuilds its page in place with the fields of that row set (an empty cell
// leaves the field as the scan found it). Every page is loaded, scanned and
// rebuilt in memory first; only when all of them pass are they written, one
// after the other. With `dryRun` nothing is written: each page is listed with
// whether it would change. A failure while writing names the pages written so far.
int rebuildFromCsv(const AnalysisOptions& analysis, const std::string& csvFile, bool force, bool dryRun,
                   const CliContext& context);

} // namespace keyloom::cli
