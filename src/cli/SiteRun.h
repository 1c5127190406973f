#pragma once

#include "CliOptions.h"

#include <iosfwd>

namespace keyloom::shell {
class Application;
}

namespace keyloom::cli {

// True when the command works on many pages: several paths, a folder, a list
// file, or an option only a run over many pages has.
bool wantsManyPages(const CliOptions& options);

// `report` over every page the paths name, on a pool of threads, with the
// settings `app` holds after start-up and the command line's settings.
int runSiteReport(const shell::Application& app, const CliOptions& options, std::ostream& out, std::ostream& err,
                  std::istream& in);

// `merge`: the summary of the pages in the shards' JSONL files.
int runMerge(const CliOptions& options, std::ostream& out, std::ostream& err);

} // namespace keyloom::cli
