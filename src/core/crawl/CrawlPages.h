#pragma once
// The pages of a crawl as the outputs show them: each page's own analysis with
// what only HTTP shows added (its response, the http resources an https page
// loads), and, once every target has answered, its links that lead to an
// error. The bodies are gone by then: a page keeps its findings, its summary,
// its output and its links to the site, each address held once for all pages.

#include "audit/PageAudit.h"
#include "crawl/CrawlRules.h"
#include "crawl/FetchedPage.h"
#include "crawl/FetchedPageAnalysis.h"
#include "crawl/HttpChecks.h"
#include "site/PageSummary.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace keyloom::crawl {

// The checks a crawl calls; tests put their own in to see what reaches them.
struct HttpCheckCalls {
    std::function<std::vector<audit::Finding>(const FetchedPage&, const std::optional<std::string>&,
                                              const HttpCheckSettings&)>
        response = responseFindings;
    std::function<std::vector<audit::Finding>(std::string_view, const std::vector<graph::PageLink>&)> mixedContent =
        mixedContentFindings;
    std::function<std::optional<audit::Finding>(const graph::PageLink&, const TargetAnswer&)> brokenTarget =
        brokenTargetFinding;
};

struct CrawledPage {
    std::string name;    // its mapped file, else its address
    std::string address; // where its redirects ended
    site::PageSummary summary;
    audit::AuditResult audit; // the page's findings, the HTTP ones among them
    std::string output;       // what the renderer made of it ("" when it was not analysed)
    bool analysed = false;
};

class CrawlPages {
public:
    CrawlPages(CrawlRules rules, HttpCheckSettings settings, HttpCheckCalls calls = {});

    // A page the crawl fetched, with its analysis (an unanalysed one: a response
    // that was no HTML page, or none). Returns the page as kept.
    CrawledPage& add(const FetchedPage& page, AnalysedPage analysed, std::string name);
    // Adds findings made elsewhere (--compare) to a kept page, under the rules.
    void addFindings(CrawledPage& page, std::vector<audit::Finding> findings);
    // After the crawl: link-broken and asset-missing on the pages holding the
    // links, from what each fetched target answered (none: not fetched).
    void addLinkFindings(const std::function<const TargetAnswer*(const std::string&)>& answerFor);

    std::vector<CrawledPage>& pages() { return m_pages; }

private:
    // A link of a page to an address, kept small: its addresses are numbers in m_addresses.
    struct KeptLink {
        std::uint32_t page = 0;
        std::uint32_t written = 0;
        std::uint32_t target = 0;
        std::uint32_t offset = 0;
        std::uint32_t line = 1;
        std::uint32_t column = 1;
        graph::LinkKind kind = graph::LinkKind::Anchor;
    };
    std::uint32_t addressNumber(const std::string& address);
    void keepFindings(std::vector<audit::Finding>& into, std::vector<audit::Finding> found) const;

    CrawlRules m_rules;
    HttpCheckSettings m_settings;
    HttpCheckCalls m_calls;
    std::vector<CrawledPage> m_pages;
    std::vector<KeptLink> m_links;
    std::vector<std::string> m_addresses;
    std::unordered_map<std::string, std::uint32_t> m_addressNumbers;
};

// A page's summary row when the page was not analysed: its name and its answer.
site::HttpFacts httpFacts(const FetchedPage& page);

} // namespace keyloom::crawl
