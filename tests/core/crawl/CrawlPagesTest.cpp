/*
 * Checks how fetched pages become stored pages with findings. The analyser turns a response into
 * an analysed page, CrawlPages::add runs the HTTP checks on it and stores it with its summary, and
 * addLinkFindings afterwards goes through the stored pages' links with the answers their targets
 * gave. Two tests put recording functions in place of the HTTP checks to see what reaches them,
 * and one runs the real checks. The rest cover the rules that silence or regrade a check, what
 * counts as an HTML page, and which charset decodes it.
 */
#include "crawl/CrawlPages.h"
#include "crawl/FetchedPageAnalysis.h"
#include "crawl/HttpChecks.h"

#include <gtest/gtest.h>

namespace keyloom::crawl {
namespace {

// What reached the HTTP checks, and what they answer.
struct Recorded {
    std::vector<std::string> responses;                     // the pages' addresses
    std::vector<std::optional<std::string>> canonicals;     // what each was told the page's canonical is
    std::vector<std::pair<std::string, std::size_t>> mixed; // page address, links
    std::vector<std::pair<graph::PageLink, TargetAnswer>> broken;
};

HttpCheckCalls recordingCalls(Recorded& recorded)
{
    // The lambdas hold the caller's object by reference, so it has to outlive the CrawlPages they
    // are given to.
    HttpCheckCalls calls;
    calls.response = [&](const FetchedPage& page, const std::optional<std::string>& canonical,
                         const HttpCheckSettings&) {
        recorded.responses.push_back(page.requested);
        recorded.canonicals.push_back(canonical);
        // The same notice for each response, at offset 0, so a test can tell where it is sorted in
        // and that it reaches the summary.
        return std::vector<audit::Finding>{{"response-seen", audit::Severity::Notice, "seen", 0, 1, 1, ""}};
    };
    calls.mixedContent = [&](std::string_view address, const std::vector<graph::PageLink>& links) {
        // The address is copied because a view may not outlast the call. Only the number of links
        // is kept.
        recorded.mixed.emplace_back(std::string(address), links.size());
        return std::vector<audit::Finding>{};
    };
    calls.brokenTarget = [&](const graph::PageLink& link, const TargetAnswer& answer) {
        recorded.broken.emplace_back(link, answer);
        // Reports each link it is asked about, at the link's own place. A link without a finding
        // was therefore never passed here, or a rule dropped its finding.
        return std::optional<audit::Finding>(
            audit::Finding{"link-broken", audit::Severity::Error, "broken", link.offset, link.line, link.column, ""});
    };
    return calls;
}

FetchedPage fetched(const std::string& address, int status, std::string body,
                    std::string contentType = "text/html; charset=utf-8")
{
    FetchedPage page;
    // Both addresses are the same, as for a page reached without a redirect. The redirect test
    // sets them apart.
    page.requested = page.address = address;
    page.status = status;
    page.contentType = std::move(contentType);
    page.body = std::move(body);
    return page;
}

const char* const kPage = "<!DOCTYPE html>\n<html lang=\"en\"><head><title>A page</title>\n"
                          "<link rel=\"canonical\" href=\"/a.html\"></head>\n<body>\n"
                          "<a href=\"gone.html\">gone</a> <a href=\"ok.html\">ok</a>\n"
                          "<img src=\"/missing.png\" alt=\"x\"></body></html>\n";

TEST(CrawlPagesTest, EveryPageReachesTheChecksAndBrokenLinksLandWhereTheyAre)
{
    Recorded recorded;
    CrawlPages pages(CrawlRules(), HttpCheckSettings(), recordingCalls(recorded));
    FetchedPageAnalyser analyser(site::ScanSetup(), "", nullptr);
    const FetchedPage page = fetched("http://h.test/a.html", 200, kPage);
    AnalysedPage analysed = analyser.analyse(page, "site/a.html", 0);
    ASSERT_TRUE(analysed.analysed);
    // Has to come before add, which is handed the analysed page by move. The addresses come out
    // resolved against the page's own, and the canonical counts as a page.
    const PageReferences references = referencesOf(analysed.links);
    EXPECT_EQ(references.pages,
              (std::vector<std::string>{"http://h.test/a.html", "http://h.test/gone.html", "http://h.test/ok.html"}));
    EXPECT_EQ(references.assets, std::vector<std::string>{"http://h.test/missing.png"});
    // This refers to findings stored inside pages, so it is read before the next page is added.
    const std::vector<audit::Finding>& kept = pages.add(page, std::move(analysed), "site/a.html").audit.findings;
    // In page order before any link finding comes, as after: the response's finding (offset 0) first.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front().code, "response-seen");
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(),
                               [](const audit::Finding& a, const audit::Finding& b) { return a.offset < b.offset; }));
    // An answer of 404 is stored too and gets the response check, but it has no analysis to take a
    // canonical or links from.
    const FetchedPage error = fetched("http://h.test/gone.html", 404, "<html>not here</html>");
    pages.add(error, analyser.analyse(error, error.address, 1), error.address);

    EXPECT_EQ(recorded.responses, (std::vector<std::string>{"http://h.test/a.html", "http://h.test/gone.html"}));
    EXPECT_EQ(recorded.canonicals[0], "http://h.test/a.html");
    EXPECT_EQ(recorded.canonicals[1], std::nullopt); // an error page is not analysed
    // Only the analysed page gets this check, with all 4 links: the canonical, two anchors and the
    // image.
    ASSERT_EQ(recorded.mixed.size(), 1u);
    EXPECT_EQ(recorded.mixed[0], (std::pair<std::string, std::size_t>{"http://h.test/a.html", 4}));

    // One answer of each sort: an error status, a good one, and status 0 with an error text where
    // no response came.
    const std::map<std::string, TargetAnswer> answers = {{"http://h.test/gone.html", {404, ""}},
                                                         {"http://h.test/ok.html", {200, ""}},
                                                         {"http://h.test/missing.png", {0, "Timeout was reached"}}};
    // The pointers lead into answers, which outlives the call. An address without an answer, such
    // as the canonical's, gives null.
    pages.addLinkFindings([&](const std::string& address) {
        const auto found = answers.find(address);
        return found == answers.end() ? nullptr : &found->second;
    });
    // Two of the three answers reach the check, the 404 and the timeout; the 200 does not. The
    // link keeps its address as the page wrote it, not the resolved one.
    ASSERT_EQ(recorded.broken.size(), 2u);
    EXPECT_EQ(recorded.broken[0].first.address, "gone.html");
    EXPECT_EQ(recorded.broken[0].first.line, 5u);
    EXPECT_EQ(recorded.broken[0].second.status, 404);
    EXPECT_EQ(recorded.broken[1].first.kind, graph::LinkKind::Asset);
    EXPECT_EQ(recorded.broken[1].second.error, "Timeout was reached");

    const CrawledPage& first = pages.pages()[0];
    EXPECT_EQ(first.name, "site/a.html");
    EXPECT_EQ(first.summary.file, "site/a.html");
    ASSERT_TRUE(first.summary.http);
    EXPECT_EQ(first.summary.http->status, 200);
    const auto broken = std::count_if(first.audit.findings.begin(), first.audit.findings.end(),
                                      [](const audit::Finding& f) { return f.code == "link-broken"; });
    EXPECT_EQ(broken, 2);
    // A lower bound, since the page's own audit may add errors to the two broken links.
    EXPECT_GE(first.summary.errors, 2); // counted again with the link findings
    EXPECT_TRUE(std::is_sorted(first.audit.findings.begin(), first.audit.findings.end(),
                               [](const audit::Finding& a, const audit::Finding& b) { return a.offset < b.offset; }));
    const CrawledPage& second = pages.pages()[1];
    EXPECT_FALSE(second.analysed);
    EXPECT_EQ(second.summary.codes, "response-seen");
}

TEST(CrawlPagesTest, RulesTurnTheLinkChecksOffOrChangeThem)
{
    for (const char* setting : {"link-broken=off", "link-broken=notice"}) {
        SCOPED_TRACE(setting);
        Recorded recorded;
        CrawlRules rules;
        // apply gives back something only when it rejects the setting, as the unknown check at the
        // end of this test shows.
        ASSERT_FALSE(rules.apply(setting));
        CrawlPages pages(rules, HttpCheckSettings(), recordingCalls(recorded));
        FetchedPageAnalyser analyser(site::ScanSetup(), "", nullptr);
        const FetchedPage page = fetched("http://h.test/a.html", 200, kPage);
        pages.add(page, analyser.analyse(page, page.address, 0), page.address);
        const TargetAnswer gone{404, ""};
        // With 404 for each address, gone.html, ok.html and the image are reported, but not the
        // canonical.
        pages.addLinkFindings([&](const std::string&) { return &gone; }); // its three links
        std::vector<audit::Severity> severities;
        for (const audit::Finding& finding : pages.pages()[0].audit.findings)
            if (finding.code == "link-broken")
                severities.push_back(finding.severity);
        // The recording check reports an error, so a notice here means the rule's severity
        // replaced the check's own, and "off" drops the finding altogether.
        if (std::string(setting).find("off") != std::string::npos)
            EXPECT_TRUE(severities.empty());
        else
            EXPECT_EQ(severities, std::vector<audit::Severity>(3, audit::Severity::Notice));
    }
    EXPECT_TRUE(CrawlRules().apply("no-such-check=off"));
}

TEST(CrawlPagesTest, RulesTurnTheHttpChecksOff)
{
    CrawlRules rules;
    if (crawlRuleCatalog().empty())
        GTEST_SKIP() << "the HTTP checks' catalog is empty";
    // Takes whichever code the catalog lists first, so the test does not depend on one check's
    // name.
    const std::string code(crawlRuleCatalog().front().code);
    ASSERT_FALSE(rules.apply(code + "=off"));
    // No severity means the finding is to be dropped, even though it came in as a warning.
    EXPECT_FALSE(rules.severityOf({code, audit::Severity::Warning, "", 0, 1, 1, ""}));
}

// With the real checks: content-type-wrong is about a page; a redirect that
// ends on a file (a linked PDF, an image) keeps its redirect findings only.
TEST(CrawlPagesTest, TheTypeOfAFileARedirectLeadsToIsNoFinding)
{
    struct Case {
        const char* name;
        const char* contentType;
        const char* body;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {"pdf", "application/pdf", "%PDF-1.4", {"redirect-permanent"}},
        {"png", "image/png", "\x89PNG", {"redirect-permanent"}},
        {"html sent as text",
         "text/plain",
         "<!DOCTYPE html><title>x</title>",
         {"redirect-permanent", "content-type-wrong"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrawlPages pages{CrawlRules(), HttpCheckSettings()};
        FetchedPage page = fetched("https://example.org/file", 200, c.body, c.contentType);
        page.contentEncoding = "gzip";
        page.requested = "https://example.org/old";
        // One permanent hop from the requested address to the final one, which accounts for the
        // redirect finding in each row.
        page.redirects.push_back({page.requested, 301, page.address});
        std::vector<std::string> codes;
        // The analysis passed in is empty, so these findings come from the response alone. The
        // codes are compared whole and in order, so one finding more or less fails the row.
        for (const audit::Finding& finding : pages.add(page, AnalysedPage(), page.requested).audit.findings)
            codes.push_back(finding.code);
        EXPECT_EQ(codes, c.codes);
    }
}

TEST(FetchedPageAnalysisTest, WhatIsAnalysedAsAPage)
{
    struct Case {
        int status;
        const char* contentType;
        const char* body;
        const char* error;
        bool page;
    };
    // The type is compared without regard to case and without its parameters. With text/plain or
    // no type, the start of the body decides, after any leading spaces. A status of 404 or 301, or
    // a transfer error, rules a page out even when type and body are HTML.
    const Case cases[] = {
        {200, "text/html", "<p>x", "", true},
        {200, "TEXT/HTML ; charset=utf-8", "x", "", true},
        {200, "application/xhtml+xml", "x", "", true},
        {200, "text/plain", "  <!DOCTYPE html><p>x", "", true}, // sent as the wrong type, still a page
        {200, "", "<html><p>x", "", true},
        {200, "image/png", "\x89PNG", "", false},
        {200, "text/plain", "just text", "", false},
        {404, "text/html", "<html>", "", false},
        {301, "text/html", "<html>", "", false},
        {200, "text/html", "<html>", "Transferred a partial file", false},
    };
    for (const Case& c : cases) {
        FetchedPage page = fetched("http://h.test/", c.status, c.body, c.contentType);
        page.error = c.error;
        EXPECT_EQ(isHtmlPage(page), c.page) << c.status << " " << c.contentType << " " << c.body;
    }
}

TEST(FetchedPageAnalysisTest, TheCharsetOfContentTypeComesBeforeThePagesOwn)
{
    // "Привет" in windows-1251; the page itself says nothing of its charset.
    const std::string body =
        "<!DOCTYPE html><html><head><title>\xCF\xF0\xE8\xE2\xE5\xF2</title></head><body></body></html>";
    struct Case {
        const char* contentType;
        const char* chosen;
        const char* title;
        bool notice;
    };
    // A known charset in the header decodes the title. With an unknown one each byte becomes the
    // character of the same number, so CF turns into U+00CF, written C3 8F in UTF-8, and a notice
    // is given. A charset chosen by the user comes before the header: the last row decodes CF as
    // D0 9F although the header says utf-8.
    const Case cases[] = {
        {"text/html; charset=windows-1251", "", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", false},
        {"text/html; charset=x-unknown", "", "\xC3\x8F\xC3\xB0\xC3\xA8\xC3\xA2\xC3\xA5\xC3\xB2", true},
        {"text/html; charset=utf-8", "windows-1251", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentType);
        FetchedPageAnalyser analyser(site::ScanSetup(), c.chosen, nullptr);
        const AnalysedPage analysed = analyser.analyse(fetched("http://h.test/", 200, body, c.contentType), "p", 0);
        ASSERT_TRUE(analysed.analysed);
        EXPECT_EQ(analysed.result.summary.title, c.title);
        EXPECT_EQ(!analysed.notice.empty(), c.notice);
    }
}

} // namespace
} // namespace keyloom::crawl
