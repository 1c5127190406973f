#pragma once
// The checks only HTTP shows: the response's status, redirects, headers,
// timing and size, and what a page loads over plain http.

#include "audit/AuditRules.h"
#include "audit/Finding.h"
#include "audit/RuleCatalog.h"
#include "crawl/FetchedPage.h"
#include "graph/PageLinks.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::crawl {

struct HttpCheckSettings {
    double slowMs = 800;                  // --slow-ms
    std::uint64_t heavyBytes = 3'000'000; // page-too-heavy above this many transferred bytes
};

// The settings the rules' thresholds give (slow-ms, page-bytes).
HttpCheckSettings httpCheckSettings(const audit::AuditThresholds& thresholds);

// One entry of a Link header: `<target>; rel=...; hreflang=...`.
struct LinkHeaderEntry {
    std::string target; // resolved against the page's address
    std::string rel;    // lower case, as one space-separated list
    std::string hreflang;
};
std::vector<LinkHeaderEntry> parseLinkHeaders(const std::vector<std::string>& values, std::string_view pageAddress);

// The language alternates Link headers name (rel=alternate with an hreflang),
// which count as the page's own alternates.
std::vector<LinkHeaderEntry> headerAlternates(const FetchedPage& page);

// Whether X-Robots-Tag values say noindex to this user agent (or to all).
bool xRobotsNoindex(const std::vector<std::string>& values, std::string_view userAgent);

// The findings about a response itself: http-client-error, http-server-error,
// redirect-permanent, redirect-temporary, redirect-chain, redirect-loop,
// x-robots-noindex, canonical-header, canonical-conflict (with the page's own
// canonical, resolved; nullopt when the page names none), response-slow,
// page-too-heavy, compression-missing, content-type-wrong (a body that is a
// page, sent as another type).
std::vector<audit::Finding> responseFindings(const FetchedPage& page, const std::optional<std::string>& pageCanonical,
                                             const HttpCheckSettings& settings);

// mixed-content: an https page loading an http resource (each at the link's position).
std::vector<audit::Finding> mixedContentFindings(std::string_view pageAddress,
                                                 const std::vector<graph::PageLink>& links);

// What a link's target answered, for link-broken and asset-missing on the page
// holding the link: the status (0 with an error when no response came).
struct TargetAnswer {
    int status = 0;
    std::string error;
};
// link-broken (pages) and asset-missing (assets) for a link whose target
// answered with 4xx/5xx or not at all; nothing otherwise. A canonical or an alternate that fails gives
// canonical-target-missing or hreflang-target-missing.
std::optional<audit::Finding> brokenTargetFinding(const graph::PageLink& link, const TargetAnswer& answer);

// The codes above, with their default severities and one line each, for
// --list-rules, --rule and SARIF. link-broken, asset-missing, redirect-chain and
// redirect-loop (and canonical-target-missing, hreflang-target-missing for a
// canonical or an alternate that fails) are the site graph's codes, listed there.
std::span<const audit::RuleInfo> crawlRuleCatalog();

} // namespace keyloom::crawl
