#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "text/Encoding.h"

namespace keyloom::shell {
class Application;
}
namespace keyloom::keywords {
struct PageAnalysis;
}
namespace keyloom::headtags {
struct HeadTagScan;
}
namespace keyloom::readability {
struct Readability;
}

namespace keyloom::cli {

// The value of the "schema" field; data/schema/keyloom-report-2.schema.json describes the document.
inline constexpr const char* kReportSchema = "keyloom-report-2";

// The scanned page's results as JSON made for programs: numbers as numbers,
// warnings as objects, strings in UTF-8. The word list is there when the
// report would hold it ("Include Word Count") or `wordLimit` is given, with at
// most `wordLimit` words. The readability object is there when the analysis
// made one (Include Readability In Report).
std::string reportJsonV2(const shell::Application& app, std::optional<std::int64_t> wordLimit);
// The same for a page analysed apart from the application.
// `encoding` is the one the analysis holds its texts in (text::analysisEncoding);
// `headTags` are the page's, as its analysis read them.
std::string reportJsonV2(const std::string& fileName, const keywords::PageAnalysis& page,
                         const text::Encoding& encoding, const headtags::HeadTagScan& headTags,
                         std::optional<std::int64_t> wordLimit, const readability::Readability* readability = nullptr);

} // namespace keyloom::cli
