/*
 * Runs crawls against an nginx test site and checks what the crawler hands to its listener and
 * what it can report afterwards. The listener stores each page it is given and answers with links
 * and assets the test has set for that address, so the test, not the page's markup, decides where
 * the crawl goes next. Those references must therefore be filled in before the run starts. The
 * fixture starts the site first and its helper runs one crawler to the end, copying outcome, state
 * and answers out of it; tests that need the crawler itself afterwards, or a raised stop flag,
 * build their own.
 */
#include "TempFolder.h"
#include "TestWebServers.h"

#include "crawl/Crawler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace keyloom::crawl {
namespace {

using testing::NginxTestSite;
using testing::TempFolder;

// Keeps every page as it arrived (its body too) and follows the links it is told to.
class RecordingListener : public CrawlListener {
public:
    std::map<std::string, std::vector<std::string>> links; // page address -> links to follow
    std::map<std::string, std::vector<std::string>> assets;
    // Reading an absent address with [] inserts an empty page, so a test that cares whether a page
    // was fetched must ask count() before it uses [].
    std::map<std::string, FetchedPage> pages; // by the address requested
    std::vector<std::string> notices;

    PageReferences pageFetched(FetchedPage& page) override
    {
        // Copied, not moved, because the page belongs to the caller, which passes it by reference.
        // A second fetch of the same requested address would replace the first.
        pages[page.requested] = page;
        // An address without an entry gets an empty list from [], so a page the test says nothing
        // about ends its branch of the crawl.
        return {links[page.requested], assets[page.requested]};
    }
    void notice(const std::string& text) override { notices.push_back(text); }
};

class CrawlerTest : public ::testing::Test {
protected:
    // url() dereferences m_site, so no address can be built until this has filled it.
    void SetUp() override { testing::startNginxTestSite(m_work, m_site); }

    // Sets only the start address and the timeout. Limits, robots and sitemap handling stay at the
    // defaults of CrawlSettings, and a test overrides just the one it is about.
    CrawlSettings settingsFrom(const std::string& path) const
    {
        CrawlSettings settings;
        settings.starts = {url(path)};
        settings.timeout = std::chrono::seconds(20);
        return settings;
    }
    std::string url(const std::string& path) const { return m_site->url(path); }

    // Outcome and state are replaced by each call, but m_answers only gains or overwrites entries:
    // in a test that crawls more than once, answers of the earlier crawl stay.
    void crawl(CrawlSettings settings, RecordingListener& listener)
    {
        Crawler crawler(std::move(settings), listener);
        // Never raised, so the run ends by itself when its queue is empty or a limit is reached.
        const std::atomic<bool> stop{false};
        m_outcome = crawler.run(stop);
        m_state = crawler.state();
        // Copies the answers because the crawler dies with this function. Only addresses the
        // listener saw as pages are asked for, so answers for assets never get into m_answers.
        for (const auto& [requested, page] : listener.pages)
            if (const TargetAnswer* answer = crawler.answerFor(requested))
                m_answers[requested] = *answer;
    }

    // Declared before the site so that it is destroyed after it: the folder still exists while the
    // site object goes away.
    TempFolder m_work;
    std::optional<NginxTestSite> m_site;
    CrawlOutcome m_outcome;
    CrawlState m_state;
    std::map<std::string, TargetAnswer> m_answers;
};

TEST_F(CrawlerTest, RecordsEveryRedirectHopAndEndsLoops)
{
    // The statuses are listed in the order the hops are taken: /chain-start.html answers 301 first
    // and the address it names answers 302, which gives {301, 302}.
    struct Case {
        const char* path;
        std::vector<int> hopStatuses;
        bool loop;
    };
    const Case cases[] = {
        {"/moved-301.html", {301}, false}, {"/moved-302.html", {302}, false},        {"/moved-307.html", {307}, false},
        {"/moved-308.html", {308}, false}, {"/chain-start.html", {301, 302}, false}, {"/loop-a.html", {302, 302}, true},
    };
    // The start page links to every case, so a single crawl covers all six.
    RecordingListener listener;
    CrawlSettings settings = settingsFrom("/");
    for (const Case& c : cases)
        listener.links[url("/")].push_back(url(c.path));
    crawl(settings, listener);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Must come before the [] below, which would create the page and hide that it was never
        // fetched.
        ASSERT_EQ(listener.pages.count(url(c.path)), 1u);
        const FetchedPage& page = listener.pages[url(c.path)];
        std::vector<int> statuses;
        for (const RedirectHop& hop : page.redirects)
            statuses.push_back(hop.status);
        EXPECT_EQ(statuses, c.hopStatuses);
        EXPECT_EQ(page.redirectLoop, c.loop);
        EXPECT_EQ(page.redirects.front().address, url(c.path));
        if (c.loop) {
            // The loop closes on the address it began with: two 302 hops, the second of which
            // points to /loop-a.html again.
            EXPECT_EQ(page.redirects.back().location, url(c.path));
        } else {
            EXPECT_EQ(page.status, 200);
            EXPECT_EQ(page.address, url("/target.html"));
            EXPECT_EQ(page.redirects.back().location, url("/target.html"));
        }
    }
    // Where the redirects lead is fetched once more, on its own, as a page of its own.
    ASSERT_EQ(listener.pages.count(url("/target.html")), 1u);
    EXPECT_TRUE(listener.pages[url("/target.html")].redirects.empty());
    // A find() result of 0 means "starts with". The page is recorded as linked from a redirecting
    // address, not from the start page, and the check leaves open which of the /moved- pages came
    // first.
    EXPECT_EQ(listener.pages[url("/target.html")].linkedFrom.find(url("/moved-")), 0u);
}

TEST_F(CrawlerTest, TenRedirectsAtMost)
{
    RecordingListener listener;
    CrawlSettings settings = settingsFrom("/chain-start.html");
    // The chain needs two hops, so a limit of 1 stops it halfway: one hop is recorded, the flag is
    // set, and the page keeps the 301 because no later answer took its place.
    settings.maxRedirects = 1;
    crawl(settings, listener);
    const FetchedPage& page = listener.pages[url("/chain-start.html")];
    EXPECT_TRUE(page.tooManyRedirects);
    EXPECT_EQ(page.redirects.size(), 1u);
    EXPECT_EQ(page.status, 301);
}

TEST_F(CrawlerTest, KeepsTheHeadersTheChecksReadAndDecodesCompression)
{
    RecordingListener listener;
    listener.links[url("/")] = {url("/missing.html"),          url("/server-error.html"), url("/noindex.html"),
                                url("/header-canonical.html"), url("/big.html"),          url("/as-text.html")};
    crawl(settingsFrom("/"), listener);
    EXPECT_EQ(listener.pages[url("/missing.html")].status, 404);
    EXPECT_EQ(listener.pages[url("/server-error.html")].status, 500);
    EXPECT_EQ(listener.pages[url("/noindex.html")].xRobotsTags, std::vector<std::string>{"noindex, nofollow"});
    // The header is kept as raw text, angle brackets and parameters included; taking it apart is
    // left to the header readers.
    EXPECT_EQ(listener.pages[url("/header-canonical.html")].linkHeaders,
              std::vector<std::string>{"<" + url("/target.html") + ">; rel=\"canonical\""});
    EXPECT_EQ(listener.pages[url("/as-text.html")].contentType, "text/plain");
    const FetchedPage& big = listener.pages[url("/big.html")];
    EXPECT_EQ(big.status, 200);
    EXPECT_EQ(big.contentEncoding, "gzip");
    EXPECT_TRUE(big.requestAcceptedCompression);
    // The marker can only be found in the decoded body, while contentEncoding still says how the
    // body was sent.
    EXPECT_NE(big.body.find("big-page-end-marker"), std::string::npos);
    EXPECT_LT(big.transferredBytes, big.body.size()); // what came over the wire, compressed
    EXPECT_EQ(big.depth, 1);
    EXPECT_EQ(big.linkedFrom, url("/"));
    // A page that answered with an error is remembered too, so links pointing to it can be judged
    // by its status.
    EXPECT_EQ(m_answers[url("/missing.html")].status, 404);
}

TEST_F(CrawlerTest, ALinkToAFileThatIsNoPageIsAnsweredWithoutItsBody)
{
    RecordingListener listener;
    listener.links[url("/")] = {url("/picture.png")};
    CrawlSettings settings = settingsFrom("/");
    // The limit holds for the start page as well. That page is cut and carries an error, yet it
    // still reaches the listener, so its link to the picture is followed.
    settings.maxBytes = 1024; // the picture is larger: had it been read, it would have been cut
    crawl(settings, listener);
    const FetchedPage& picture = listener.pages[url("/picture.png")];
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.error, "");
    EXPECT_EQ(picture.contentType, "image/png");
    EXPECT_TRUE(picture.body.empty());
    EXPECT_NE(listener.pages[url("/")].error, ""); // the home page itself is larger than 1024 bytes
}

TEST_F(CrawlerTest, SitemapsAddStartAddressesOnTheStartHost)
{
    // The listener gives no links at all, so the two extra pages can only come from the sitemap.
    // The run without sitemaps shows that they are not reached in another way.
    for (const bool fromSitemaps : {false, true}) {
        SCOPED_TRACE(fromSitemaps);
        RecordingListener listener;
        CrawlSettings settings = settingsFrom("/");
        settings.fromSitemaps = fromSitemaps;
        crawl(settings, listener);
        EXPECT_EQ(listener.pages.count(url("/sitemap-only.html")), fromSitemaps ? 1u : 0u);
        EXPECT_EQ(listener.pages.count(url("/target.html")), fromSitemaps ? 1u : 0u);
        EXPECT_EQ(listener.pages.count("https://other.invalid/elsewhere.html"), 0u);
        if (fromSitemaps) {
            // Sitemap addresses count as starts, hence depth 0 and not 1, and the sitemap itself
            // stands as the page that linked to them.
            EXPECT_EQ(listener.pages[url("/sitemap-only.html")].depth, 0);
            EXPECT_EQ(listener.pages[url("/sitemap-only.html")].linkedFrom, url("/sitemap.xml"));
        }
        EXPECT_TRUE(listener.notices.empty());
    }
}

TEST_F(CrawlerTest, RobotsTxtIsReadForTheCrawlersOwnGroup)
{
    struct Case {
        const char* userAgent;
        bool keyloomOnlyFetched;
    };
    // /private/secret.html is closed to both agents, /keyloom-only.html just to Keyloom. That
    // makes two blocked addresses for Keyloom/1.0 and one for OtherBot/2.0, while /about/ is open
    // to both.
    for (const Case c : {Case{"Keyloom/1.0", false}, Case{"OtherBot/2.0", true}}) {
        SCOPED_TRACE(c.userAgent);
        RecordingListener listener;
        listener.links[url("/")] = {url("/private/secret.html"), url("/keyloom-only.html"), url("/about/")};
        CrawlSettings settings = settingsFrom("/");
        settings.userAgent = c.userAgent;
        crawl(settings, listener);
        EXPECT_EQ(listener.pages.count(url("/private/secret.html")), 0u);
        EXPECT_EQ(listener.pages.count(url("/keyloom-only.html")), c.keyloomOnlyFetched ? 1u : 0u);
        EXPECT_EQ(listener.pages.count(url("/about/")), 1u);
        EXPECT_EQ(m_outcome.blockedByRobots, c.keyloomOnlyFetched ? 1u : 2u);
    }
    RecordingListener ignoring;
    ignoring.links[url("/")] = {url("/private/secret.html")};
    CrawlSettings settings = settingsFrom("/");
    settings.obeyRobots = false;
    crawl(settings, ignoring);
    // The 200 also proves that the file exists, so its absence in the runs above was due to
    // robots.txt.
    EXPECT_EQ(ignoring.pages[url("/private/secret.html")].status, 200);
}

TEST_F(CrawlerTest, FollowsOnlyTheStartHostWithinItsLimits)
{
    RecordingListener listener;
    // Each link tests one rule: /about/ and /target.html are allowed, other.invalid is another
    // host, and /noindex.html matches the exclude pattern. /big.html hangs below /about/ and so
    // lies at depth 2, past the limit of 1.
    listener.links[url("/")] = {url("/about/"), "https://other.invalid/", url("/target.html"), url("/noindex.html")};
    listener.links[url("/about/")] = {url("/big.html")};
    listener.assets[url("/")] = {url("/style.css"), url("/logo-missing.png")};
    CrawlSettings settings = settingsFrom("/");
    settings.maxDepth = 1;
    settings.excludes = {"*/noindex.html"};
    crawl(settings, listener);
    EXPECT_EQ(listener.pages.count("https://other.invalid/"), 0u);
    EXPECT_EQ(listener.pages.count(url("/noindex.html")), 0u);
    EXPECT_EQ(listener.pages.count(url("/big.html")), 0u); // two clicks away
    EXPECT_EQ(listener.pages.count(url("/target.html")), 1u);
    // Assets are asked for their status only, and are no pages.
    EXPECT_EQ(listener.pages.count(url("/style.css")), 0u);
    // The start page, /about/ and /target.html; the two assets are not counted.
    EXPECT_EQ(m_outcome.pages, 3u);

    RecordingListener limited;
    limited.links[url("/")] = {url("/about/"), url("/target.html"), url("/noindex.html")};
    CrawlSettings few = settingsFrom("/");
    // The start page uses up one of the two, so just one of its three links is fetched before the
    // limit ends the run.
    few.maxPages = 2;
    crawl(few, limited);
    EXPECT_EQ(limited.pages.size(), 2u);
    EXPECT_TRUE(m_outcome.pageLimitReached);
}

TEST_F(CrawlerTest, AssetsAnswerWithTheirStatus)
{
    RecordingListener listener;
    listener.assets[url("/")] = {url("/style.css"), url("/logo-missing.png")};
    CrawlSettings settings = settingsFrom("/");
    // Built here and not through crawl(), because the answers for assets have to be read from the
    // crawler while it still exists.
    Crawler crawler(settings, listener);
    const std::atomic<bool> stop{false};
    crawler.run(stop);
    ASSERT_NE(crawler.answerFor(url("/style.css")), nullptr);
    EXPECT_EQ(crawler.answerFor(url("/style.css"))->status, 200);
    ASSERT_NE(crawler.answerFor(url("/logo-missing.png")), nullptr);
    EXPECT_EQ(crawler.answerFor(url("/logo-missing.png"))->status, 404);
    // An address that was never asked for has no answer at all, which differs from an answer with
    // an error status.
    EXPECT_EQ(crawler.answerFor(url("/never-linked.html")), nullptr);
}

TEST_F(CrawlerTest, AStateGoesOnWhereTheFirstRunStopped)
{
    RecordingListener first;
    first.links[url("/")] = {url("/about/"), url("/target.html")};
    CrawlSettings settings = settingsFrom("/");
    settings.maxPages = 1;
    crawl(settings, first);
    ASSERT_EQ(first.pages.size(), 1u);
    // The links past the limit were never queued; a run stopped by its flag keeps its queue.
    Crawler stopped(settingsFrom("/"), first);
    // Raised before the run begins, so nothing is fetched and the start address stays in the
    // frontier.
    const std::atomic<bool> stop{true};
    stopped.run(stop);
    std::string error;
    // Goes through text and back, so the resumed crawl depends on what the written form keeps.
    // value() throws if the text cannot be read, which fails the test.
    const CrawlState state = parseState(stateText(stopped.state()), error).value();
    ASSERT_EQ(state.frontier.size(), 1u);
    EXPECT_EQ(state.frontier.front().address, url("/"));

    RecordingListener second;
    second.links[url("/")] = {url("/about/")};
    Crawler resumed(settingsFrom("/"), second);
    // The state must be handed over before run(). Its frontier holds the start address, which the
    // settings name as well, yet it is fetched once: two pages in all, "/" and /about/.
    resumed.resume(state);
    const std::atomic<bool> go{false};
    resumed.run(go);
    EXPECT_EQ(second.pages.size(), 2u);
    const CrawlState done = resumed.state();
    EXPECT_TRUE(done.frontier.empty());
    EXPECT_EQ(done.pagesDone, 2u);

    // A third run with that state has nothing left to fetch.
    RecordingListener third;
    Crawler again(settingsFrom("/"), third);
    again.resume(done);
    again.run(go);
    // The settings name the start address again, but the state lists it as done, so it is not
    // fetched anew.
    EXPECT_TRUE(third.pages.empty());
}

TEST(CrawlStateTest, RefusesWhatIsNoState)
{
    // From no JSON at all to nearly right: an object without a schema, a schema with nothing else,
    // an array, and a full state whose one frontier entry has no members. Each must be refused
    // with a reason.
    for (const char* text : {"", "{}", "{\"schema\":\"keyloom-crawl-state-1\"}", "[1,2]",
                             "{\"schema\":\"keyloom-crawl-state-1\",\"pagesDone\":1,\"frontier\":[{}],\"done\":[]}"}) {
        std::string error;
        EXPECT_FALSE(parseState(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace keyloom::crawl
