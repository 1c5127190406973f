#include "crawl/HttpChecks.h"

namespace keyloom::crawl {

std::vector<LinkHeaderEntry> parseLinkHeaders(const std::vector<std::string>&, std::string_view) { return {}; }

bool xRobotsNoindex(const std::vector<std::string>&, std::string_view) { return false; }

std::vector<audit::Finding> responseFindings(const FetchedPage&, const std::optional<std::string>&,
                                             const HttpCheckSettings&)
{
    return {};
}

std::vector<audit::Finding> mixedContentFindings(std::string_view, const std::vector<graph::PageLink>&) { return {}; }

std::optional<audit::Finding> brokenTargetFinding(const graph::PageLink&, const TargetAnswer&) { return std::nullopt; }

std::span<const audit::RuleInfo> crawlRuleCatalog() { return {}; }

} // namespace keyloom::crawl
