/*
 * Helps commands that write files: it replaces a file's content, refuses empty file names, and
 * reports a page whose earlier rewrite was interrupted.
 */
#include "OutputFile.h"

#include "base/FileIO.h"

#include <optional>

namespace keyloom::cli {

bool replaceFile(const std::string& path, std::string_view bytes) { return base::FileWriter{}.write(path, bytes); }

CLI::Validator fileNameGiven(const std::string& otherwise)
{
    // CLI11 takes an empty result as acceptance and other text as the error to show.
    return CLI::Validator(
        [otherwise](const std::string& value) {
            return value.empty() ? "needs a file name; leave it out to " + otherwise : std::string();
        },
        "");
}

bool stoppedRewriteReported(const std::string& path, std::ostream& err)
{
    // No file is named by an empty path or "-", so there is no rewrite to look for.
    if (path.empty() || path == "-")
        return false;
    // The kept copy is only reported, not restored: the user decides which version stays.
    const std::optional<std::string> kept = base::interruptedRewriteOf(path);
    if (!kept)
        return false;
    err << "keyloom-cli: " << path
        << ": an earlier rewrite of this page was stopped before it ended, so the page may be cut short or"
           " end in old bytes. The whole new page was kept in "
        << *kept << ": put it back with\n  cp '" << *kept << "' '" << path
        << "'\n(every hard link then holds it) and remove it, or remove it to keep the page as it is;"
           " then run again.\n";
    return true;
}

} // namespace keyloom::cli
