#pragma once

#include <string>

#include "text/Encoding.h"

namespace keyloom::shell {
class Application;
}
namespace keyloom::keywords {
struct PageAnalysis;
}

namespace keyloom::cli {

// The results of the last scan as one JSON object: title, META values, word
// counts, keywords with their matches and density, and the report's warnings.
std::string reportJson(const shell::Application& app);
// The same for a page analysed apart from the application.
std::string reportJson(const std::string& fileName, const keywords::PageAnalysis& page, const text::Encoding& encoding);

} // namespace keyloom::cli
