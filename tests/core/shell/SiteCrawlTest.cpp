// The window's crawl against the test site on 127.0.0.1: each page handed on as
// it arrives, named by its mapped file or its address, the bodies of the pages
// no file makes kept for their view, and the link findings added at the end.

#include "shell/SiteCrawl.h"
#include "AppFixture.h"
#include "TempFolder.h"
#include "TestWebServers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace keyloom::shell {
namespace {

using testing::NginxTestSite;

class SiteCrawlTest : public ::testing::Test {
protected:
    void SetUp() override { testing::startNginxTestSite(m_work, m_site); }

    CrawlRequest request() const
    {
        CrawlRequest request;
        request.start = m_site->url("/");
        request.mappings = {m_site->url("/about/") + "=" + testing::fixturePath("crawl/site/about")};
        return request;
    }

    static site::ScanSetup setup()
    {
        site::ScanSetup setup;
        setup.audit = pipeline::AuditRequest{{}, "", 0, nullptr, {}};
        return setup;
    }

    testing::TempFolder m_work;
    std::optional<NginxTestSite> m_site;
};

bool hasCode(const std::vector<audit::Finding>& findings, std::string_view code)
{
    return std::any_of(findings.begin(), findings.end(), [&](const audit::Finding& f) { return f.code == code; });
}

TEST_F(SiteCrawlTest, PagesArriveNamedByTheirFilesAndKeepTheirAnswers)
{
    std::map<std::string, CrawlRow> rows;
    SiteCrawl::Calls calls;
    calls.page = [&](const CrawlRow& row) { rows.emplace(row.name, row); };
    SiteCrawl crawl(request(), setup(), calls);
    const std::atomic<bool> stop{false};
    const CrawlResults results = crawl.run(stop);
    EXPECT_FALSE(results.outcome.stopped);

    const std::string aboutFile = testing::fixturePath("crawl/site/about") + "/index.html";
    const auto about = std::find_if(rows.begin(), rows.end(), [&](const auto& row) {
        return std::filesystem::equivalent(std::filesystem::path(row.first).lexically_normal(), aboutFile);
    });
    struct Case {
        std::string name;
        int status;
        bool mapped;
        bool bodyKept;
    };
    const Case cases[] = {
        {m_site->url("/"), 200, false, true},
        {m_site->url("/target.html"), 200, false, true},
        {m_site->url("/missing.html"), 404, false, false},
        {m_site->url("/server-error.html"), 500, false, false},
        {m_site->url("/moved-301.html"), 301, false, true}, // shown as where it ended
    };
    for (const Case& c : cases) {
        const auto row = rows.find(c.name);
        ASSERT_NE(row, rows.end()) << c.name;
        ASSERT_TRUE(row->second.summary.http) << c.name;
        const int last = row->second.summary.http->status;
        // A redirect's row is its own address with the status of where it ended.
        if (c.status == 301)
            EXPECT_EQ(row->second.summary.http->redirectTo, m_site->url("/target.html"));
        else
            EXPECT_EQ(last, c.status) << c.name;
        EXPECT_EQ(row->second.mapped, c.mapped) << c.name;
        // What a double-click shows: the page fetched at the row's address.
        EXPECT_EQ(crawl.fetchedPage(row->second.address).has_value(), c.bodyKept) << c.name;
    }
    ASSERT_NE(about, rows.end());
    EXPECT_TRUE(about->second.mapped);
    EXPECT_EQ(about->second.address, m_site->url("/about/"));
    // A page a file makes opens from the file: its body is not kept.
    EXPECT_FALSE(crawl.fetchedPage(m_site->url("/about/")));

    const std::optional<FetchedPageView> target = crawl.fetchedPage(m_site->url("/target.html"));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->body, testing::readFile(testing::fixturePath("crawl/site/target.html")));

    // Once every target has answered, the home page's broken links count and its HTTP findings are there.
    const auto home = std::find_if(results.summary.pages.begin(), results.summary.pages.end(),
                                   [&](const site::PageSummary& page) { return page.file == m_site->url("/"); });
    ASSERT_NE(home, results.summary.pages.end());
    EXPECT_GE(home->brokenLinks.value_or(0), 3); // missing.html, server-error.html, logo-missing.png
    EXPECT_TRUE(hasCode(crawl.httpFindingsOf(m_site->url("/")), "link-broken"));
    EXPECT_TRUE(hasCode(crawl.httpFindingsOf(m_site->url("/missing.html")), "http-client-error"));
    EXPECT_FALSE(hasCode(crawl.httpFindingsOf(m_site->url("/")), "title-missing")); // the audit's own stay out
}

// A page in windows-1252 that declares utf-8 (the reason a user chooses its
// encoding): a kept body opens in the window in the encoding the crawl read it in.
TEST_F(SiteCrawlTest, AKeptBodyOpensInTheEncodingTheCrawlReadItIn)
{
    const std::string address = m_site->url("/wrongly-declared.html");
    for (const std::string chosen : {"windows-1252", "iso-8859-1", ""}) {
        SCOPED_TRACE(chosen);
        std::optional<CrawlRow> row;
        SiteCrawl::Calls calls;
        calls.page = [&](const CrawlRow& arrived) { row = arrived; };
        CrawlRequest start = request();
        start.start = address;
        site::ScanSetup chosenSetup = setup();
        chosenSetup.flags.pageEncoding = chosen;
        SiteCrawl crawl(start, chosenSetup, calls);
        const std::atomic<bool> stop{false};
        crawl.run(stop);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->summary.encoding, chosen.empty() ? "UTF-8" : "windows-1252");

        const std::optional<FetchedPageView> view = crawl.fetchedPage(address);
        ASSERT_TRUE(view);
        testing::AppFixture window;
        window.run([&](Commands& c) { c.pages.loadFetchedPage(*view); });
        EXPECT_EQ(window.app->pageStatus().pageEncoding().name(), row->summary.encoding);
    }
}

TEST_F(SiteCrawlTest, AStopFlagAlreadySetEndsTheCrawlAtOnce)
{
    std::size_t pages = 0;
    SiteCrawl::Calls calls;
    calls.page = [&](const CrawlRow&) { ++pages; };
    SiteCrawl crawl(request(), setup(), calls);
    const std::atomic<bool> stop{true};
    const CrawlResults results = crawl.run(stop);
    EXPECT_TRUE(results.outcome.stopped);
    EXPECT_LE(pages, 1u);
}

} // namespace
} // namespace keyloom::shell
