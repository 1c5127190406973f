#pragma once

#include "AnalysisOptions.h"
#include "CommandLine.h"
#include "HeadlessPlatform.h"

#include "shell/Application.h"

#include <functional>
#include <string>

namespace keyloom::cli {

// The work a command does on a scanned page: returns the exit code.
using ScannedPageWork =
    std::function<int(shell::Application& app, shell::Commands& commands, HeadlessPlatform& platform)>;

// Starts the program as the window would (without one), applies the analysis
// options in their order, loads and scans `page` and hands it to `work`.
// A page that cannot be read, or a --prefs or --dictionary file that cannot,
// gives kFileError after its message; an empty page is not scanned (kDone,
// `work` not called, a warning). A `page` of "-" is read from `context.in`
// and named "-". `force` answers the structure check's question.
int analysePage(const AnalysisOptions& options, const std::string& page, const CliContext& context, bool force,
                const ScannedPageWork& work);

// Starts the program and applies the analysis options as analysePage does,
// then hands the application, with no page loaded, to `work` (a command that
// scans many pages with its settings).
int withSettings(const AnalysisOptions& options, const CliContext& context,
                 const std::function<int(const shell::Application& app)>& work);

} // namespace keyloom::cli
