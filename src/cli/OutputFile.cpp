/*
 * Leaves the whole replacement to base::FileWriter and returns its result.
 */
#include "OutputFile.h"

#include "base/FileIO.h"

namespace keyloom::cli {

bool replaceFile(const std::string& path, std::string_view bytes) { return base::FileWriter{}.write(path, bytes); }

} // namespace keyloom::cli
