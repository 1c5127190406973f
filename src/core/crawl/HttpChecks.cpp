/*
 * Turns what a server answered into audit findings. responseFindings judges one page's own
 * response: redirects first, then status, headers and delivery, each step appending to the same
 * list. mixedContentFindings and brokenTargetFinding judge a page's links instead and place their
 * findings at the link. Both sorts are built by finding, which looks up the default severity. No
 * state is kept between calls, so results depend on the arguments and the rule catalogues alone.
 */
#include "crawl/HttpChecks.h"

#include "base/ByteText.h"
#include "crawl/ContentType.h"
#include "crawl/LinkHeader.h"
#include "crawl/RobotsHeader.h"
#include "graph/Address.h"

#include <algorithm>
#include <cmath>

namespace keyloom::crawl {

namespace {

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A finding with the severity its code has unless the rules change it.
audit::Finding finding(std::string_view code, std::string message, std::string hint)
{
    const audit::RuleInfo* rule = audit::findHttpRule(code) ? audit::findHttpRule(code) : audit::findSiteRule(code);
    return {std::string(code), rule ? rule->defaultSeverity : audit::Severity::Warning, std::move(message), 0, 1, 1,
            std::move(hint)};
}

audit::Finding findingAt(std::string_view code, const graph::PageLink& link, std::string message, std::string hint)
{
    // Built like a finding on the whole response, then its default position is replaced by the
    // link's, so the report points at the markup that holds the address.
    audit::Finding found = finding(code, std::move(message), std::move(hint));
    found.offset = link.offset;
    found.line = link.line;
    found.column = link.column;
    return found;
}

// Gives an empty view for a status that is not listed, which statusText takes as the sign to print
// the number alone.
std::string_view reasonPhrase(int status)
{
    switch (status) {
    case 300:
        return "Multiple Choices";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 305:
        return "Use Proxy";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 406:
        return "Not Acceptable";
    case 408:
        return "Request Timeout";
    case 410:
        return "Gone";
    case 429:
        return "Too Many Requests";
    case 451:
        return "Unavailable For Legal Reasons";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return {};
    }
}

// "404 (Not Found)", or the bare number for a status without a common phrase.
std::string statusText(int status)
{
    const std::string_view phrase = reasonPhrase(status);
    return std::to_string(status) + (phrase.empty() ? "" : " (" + std::string(phrase) + ")");
}

// Every other redirect status is worded as temporary by the callers, 300 and 303 included.
bool isPermanentRedirect(int status) { return status == 301 || status == 308; }
bool isClientError(int status) { return status >= 400 && status < 500; }
bool isServerError(int status) { return status >= 500 && status < 600; }
bool isSuccess(int status) { return status >= 200 && status < 300; }
// A 304 answers a conditional request: it is no redirect.
bool isRedirectStatus(int status) { return status >= 300 && status < 400 && status != 304; }

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && base::toLowerAscii(text.substr(0, prefix.size())) == prefix;
}

bool isTextType(std::string_view type)
{
    // The suffix tests take in types such as image/svg+xml and application/ld+json, which are text
    // and shrink well although their names do not begin with text/.
    return type.starts_with("text/") || type.ends_with("+xml") || type.ends_with("+json") ||
           type == "application/json" || type == "application/javascript" || type == "application/xml" ||
           type == "application/ecmascript";
}

bool isCompressed(std::string_view contentEncoding)
{
    // No encoding at all and "identity" both mean the body was sent as it is.
    const std::string encoding = mediaTypeOf(contentEncoding); // its one token, read as a media type is
    return !encoding.empty() && encoding != "identity";
}

void addRedirectFindings(const FetchedPage& page, std::vector<audit::Finding>& found)
{
    // Each hop gets a finding of its own; the chain and loop findings below come on top of these.
    for (const RedirectHop& hop : page.redirects) {
        const bool permanent = isPermanentRedirect(hop.status);
        // The hop's location is already resolved, so a relative Location header has a scheme to
        // compare here too.
        const bool downgrade = startsWithNoCase(hop.address, "https:") && startsWithNoCase(hop.location, "http:");
        // A downgrade changes the message and takes precedence in the hint, but the code still
        // follows from the status: a 301 from https to http stays redirect-permanent.
        found.push_back(finding(
            permanent ? "redirect-permanent" : "redirect-temporary",
            inQuotes(hop.address) + (permanent ? " redirects permanently (" : " redirects temporarily (") +
                std::to_string(hop.status) + ") to " + inQuotes(hop.location) +
                (downgrade ? ", from https to plain http" : ""),
            downgrade ? "Redirect to the https address: a plain http hop lets anyone on the way read and change it."
            : permanent
                ? "Link to the target address directly."
                : "Use a permanent redirect (301 or 308) when the move is for good, and link to the target directly."));
    }
    // A single redirect that reached its page is no chain. Two hops, A to B and B to C, are
    // reported as 2 redirects with the path "A" -> "B" -> "C". When the crawl gave up at its
    // limit, one recorded hop is enough. The path needs a first hop to start from, hence the test
    // for an empty list.
    if (page.redirects.size() > 1 || (page.tooManyRedirects && !page.redirects.empty())) {
        std::string chain = inQuotes(page.redirects.front().address);
        for (const RedirectHop& hop : page.redirects)
            chain += " -> " + inQuotes(hop.location);
        found.push_back(finding("redirect-chain",
                                page.tooManyRedirects ? "The redirects go on for more than " +
                                                            std::to_string(page.redirects.size()) + " hops: " + chain
                                                      : "The address takes " + std::to_string(page.redirects.size()) +
                                                            " redirects to reach its page: " + chain,
                                "Redirect straight to the last address of the chain."));
    }
    // The last hop's location is the address that closed the loop. back() must not be called on an
    // empty list, so the flag alone is not enough.
    if (page.redirectLoop && !page.redirects.empty())
        found.push_back(finding("redirect-loop",
                                "The redirects come back to " + inQuotes(page.redirects.back().location) +
                                    ", an address already passed",
                                "End the redirects at an address that answers with the page."));
}

void addStatusFindings(const FetchedPage& page, std::vector<audit::Finding>& found)
{
    // At most one of these findings is added. A success or a 304 adds none, and a redirect status
    // left by a loop or by too many hops is left to addRedirectFindings.
    if (isClientError(page.status))
        found.push_back(finding("http-client-error", "The page answered " + statusText(page.status),
                                "Restore the page or redirect its address to the page that replaced it, and correct "
                                "the links that lead here."));
    else if (isServerError(page.status))
        found.push_back(finding("http-server-error", "The page answered " + statusText(page.status),
                                "See the server's error log: search engines drop pages that keep failing."));
    else if (isRedirectStatus(page.status) && !page.redirectLoop && !page.tooManyRedirects)
        // The crawl follows every redirect it can: one left at the end named no address to go to.
        found.push_back(finding(isPermanentRedirect(page.status) ? "redirect-permanent" : "redirect-temporary",
                                "The page answered " + statusText(page.status) + " without a Location to follow",
                                "Send a Location header with the address the redirect leads to."));
}

void addHeaderFindings(const FetchedPage& page, const std::optional<std::string>& pageCanonical,
                       std::vector<audit::Finding>& found)
{
    // An empty name in this list stands for a noindex addressed to every crawler; xRobotsNoindex
    // reads it the same way.
    const std::vector<std::string> agents = noindexAgents(page.xRobotsTags);
    if (!agents.empty()) {
        std::string forWhom;
        // Agents are listed only when no noindex applies to all of them, since naming a few would
        // then understate it. Two agents x and y give " for x, y".
        if (std::find(agents.begin(), agents.end(), "") == agents.end())
            for (const std::string& agent : agents)
                forWhom += (forWhom.empty() ? " for " : ", ") + agent;
        found.push_back(finding("x-robots-noindex",
                                "The X-Robots-Tag header keeps the page out of search results" + forWhom,
                                "Remove noindex from the server's X-Robots-Tag header when the page should be found."));
    }

    // The page's canonical is made absolute against the same address the header's targets are
    // resolved against. Without that, a relative LINK would seem to differ from an absolute header
    // naming the same page. A page without a canonical cannot conflict.
    const std::optional<std::string> ownCanonical =
        pageCanonical ? std::optional<std::string>(normalisedAddress(page.address, *pageCanonical)) : std::nullopt;
    // Every canonical entry is reported, and each is compared on its own, so two headers can give
    // two conflicts.
    for (const LinkHeaderEntry& entry : parseLinkHeaders(page.linkHeaders, page.address)) {
        if (!hasRel(entry, "canonical"))
            continue;
        found.push_back(finding("canonical-header",
                                "A Link header names the canonical address " + inQuotes(entry.target),
                                "Search engines read it as they read a canonical LINK: keep the two the same."));
        if (ownCanonical && *ownCanonical != entry.target)
            found.push_back(finding("canonical-conflict",
                                    "The Link header's canonical " + inQuotes(entry.target) +
                                        " differs from the page's canonical LINK " + inQuotes(*ownCanonical),
                                    "Name the same canonical address in both, or drop one of them."));
    }
}

void addDeliveryFindings(const FetchedPage& page, const HttpCheckSettings& settings, std::vector<audit::Finding>& found)
{
    // The unrounded time is compared and a time equal to the limit passes. Rounding is for the
    // message only: 1234.6 is shown as 1235 ms.
    if (page.timeToFirstByteMs > settings.slowMs)
        found.push_back(finding("response-slow",
                                "The first byte came after " + std::to_string(std::llround(page.timeToFirstByteMs)) +
                                    " ms (over " + std::to_string(std::llround(settings.slowMs)) + " ms)",
                                "Cache the page on the server or in front of it, or make it cheaper to build."));
    // The limit applies to the bytes on the wire, so a compressed page is measured by its
    // compressed size. When the body was cut, the rest was not counted, hence "at least".
    if (page.transferredBytes > settings.heavyBytes)
        found.push_back(finding("page-too-heavy",
                                "The page is " + std::string(page.bodyCutAtLimit ? "at least " : "") +
                                    std::to_string(page.transferredBytes) + " bytes over the wire (over " +
                                    std::to_string(settings.heavyBytes) + ")",
                                "Move large inline scripts, styles and images into files of their own."));
    // Time and weight are judged for error answers too; compression and type only for a 2xx, where
    // the body should be the page itself.
    if (!isSuccess(page.status))
        return;
    const std::string type = mediaTypeOf(page.contentType);
    // An answer without a body, such as a 204, has nothing to compress.
    const bool hasBody = page.transferredBytes > 0 || !page.body.empty();
    // A server may not be blamed for a plain answer when the request did not offer compression. A
    // missing Content-Type yields an empty type, which is no text type, so it is not reported
    // here.
    if (page.requestAcceptedCompression && hasBody && isTextType(type) && !isCompressed(page.contentEncoding))
        found.push_back(finding("compression-missing",
                                "The " + type + " answer came uncompressed although the request accepted compression",
                                "Turn on gzip or brotli for text answers in the server."));
    // A body that is no page (a redirect's PDF, an image) is a link's target, not a page sent with a wrong type.
    if (!isPageMediaType(type) && isHtmlPage(page))
        found.push_back(finding("content-type-wrong",
                                type.empty() ? "The page is sent without a Content-Type"
                                             : "The page is sent as " + inQuotes(type) + ", not text/html",
                                "Send HTML pages with \"Content-Type: text/html; charset=utf-8\"."));
}

} // namespace

// One header value can hold several links; all are gathered into one list, in the order of the
// headers, with relative targets resolved against the page's address.
std::vector<LinkHeaderEntry> parseLinkHeaders(const std::vector<std::string>& values, std::string_view pageAddress)
{
    std::vector<LinkHeaderEntry> entries;
    for (const std::string& value : values)
        for (LinkHeaderEntry& entry : readLinkHeader(value, pageAddress))
            entries.push_back(std::move(entry));
    return entries;
}

std::vector<LinkHeaderEntry> headerAlternates(const FetchedPage& page)
{
    std::vector<LinkHeaderEntry> alternates;
    // An alternate without hreflang, such as a feed, is no language version and is left out.
    for (LinkHeaderEntry& entry : parseLinkHeaders(page.linkHeaders, page.address))
        if (hasRel(entry, "alternate") && !entry.hreflang.empty())
            alternates.push_back(std::move(entry));
    return alternates;
}

bool xRobotsNoindex(const std::vector<std::string>& values, std::string_view userAgent)
{
    // The full user agent is cut down to its product token before it is compared with the names in
    // the header. A noindex that names no agent applies whatever the token is.
    const std::string agent = productToken(userAgent);
    for (const std::string& named : noindexAgents(values))
        if (named.empty() || named == agent)
            return true;
    return false;
}

std::vector<audit::Finding> responseFindings(const FetchedPage& page, const std::optional<std::string>& pageCanonical,
                                             const HttpCheckSettings& settings)
{
    std::vector<audit::Finding> found;
    // Redirects come before the status test because hops may have been recorded even when the last
    // request failed. A 301 followed by a refused connection still yields its redirect finding.
    addRedirectFindings(page, found);
    if (page.status == 0)
        return found; // no answer: the crawl says why where it reports the error
    addStatusFindings(page, found);
    addHeaderFindings(page, pageCanonical, found);
    addDeliveryFindings(page, settings, found);
    return found;
}

std::vector<audit::Finding> mixedContentFindings(std::string_view pageAddress,
                                                 const std::vector<graph::PageLink>& links)
{
    std::vector<audit::Finding> found;
    // A page that itself came over http has no protected content to mix with.
    if (!startsWithNoCase(pageAddress, "https:"))
        return found;
    for (const graph::PageLink& link : links) {
        // A plain link to an http page leaves the https page: only what it loads is mixed in.
        if (link.kind != graph::LinkKind::Asset && link.kind != graph::LinkKind::Frame)
            continue;
        // The resolved address decides, so a link written without a scheme is judged by the one it
        // ends up with. The message quotes the link's own address.
        if (startsWithNoCase(link.resolved, "http:"))
            found.push_back(findingAt("mixed-content", link,
                                      "The https page loads " + inQuotes(link.address) + " over plain http",
                                      "Load it over https: browsers block or flag plain http parts of an https page."));
    }
    return found;
}

std::optional<audit::Finding> brokenTargetFinding(const graph::PageLink& link, const TargetAnswer& answer)
{
    // A success or a redirect status gives no finding. Status 0 counts only together with an error
    // text; without one there is no known failure to report.
    const bool failed = isClientError(answer.status) || isServerError(answer.status);
    const bool unanswered = answer.status == 0 && !answer.error.empty();
    if (!failed && !unanswered)
        return std::nullopt;
    const std::string outcome = failed ? " answered " + statusText(answer.status) : " got no answer: " + answer.error;
    // Anchors, frames and refreshes leave the switch and share the link-broken finding below it. A
    // kind added to LinkKind without a case here would end there too.
    switch (link.kind) {
    case graph::LinkKind::Asset:
        return findingAt("asset-missing", link, "The file " + inQuotes(link.address) + outcome,
                         "Add the file, or correct the address.");
    case graph::LinkKind::Canonical:
        return findingAt("canonical-target-missing", link, "The canonical address " + inQuotes(link.address) + outcome,
                         "Point the canonical LINK at a page that exists, usually the page itself.");
    case graph::LinkKind::Alternate:
        return findingAt("hreflang-target-missing", link, "The language alternate " + inQuotes(link.address) + outcome,
                         "Point the alternate at a page that exists.");
    case graph::LinkKind::Anchor:
    case graph::LinkKind::Frame:
    case graph::LinkKind::Refresh:
        break;
    }
    return findingAt("link-broken", link, "The link " + inQuotes(link.address) + outcome,
                     "Correct the address, or restore the page it names.");
}

std::span<const audit::RuleInfo> crawlRuleCatalog() { return audit::httpRuleCatalog(); }

HttpCheckSettings httpCheckSettings(const audit::AuditThresholds& thresholds)
{
    // maxPageBytes becomes the limit addDeliveryFindings compares with the transferred bytes, not
    // with the decoded body's size.
    HttpCheckSettings settings;
    settings.slowMs = thresholds.slowMs;
    settings.heavyBytes = thresholds.maxPageBytes;
    return settings;
}

} // namespace keyloom::crawl
