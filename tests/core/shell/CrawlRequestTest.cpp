// What File > Crawl Site... accepts: an absolute http or https address and
// URL=FOLDER mappings, and the engine's settings made from its answers.

#include "shell/CrawlRequest.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace keyloom::shell {
namespace {

TEST(CrawlRequest, OnlyHttpAndHttpsAddressesAndWellFormedMappingsRun)
{
    const testing::TempFolder folder;
    const std::string site = folder.path().string();
    struct Case {
        std::string start;
        std::vector<std::string> mappings;
        std::string problemHolds; // "" when the request runs
    };
    const Case cases[] = {
        {"https://example.org/", {}, ""},
        {"http://127.0.0.1:8080/shop/", {"http://127.0.0.1:8080/=" + site}, ""},
        {"", {}, "Enter the address"},
        {"ftp://example.org/", {}, "http and https addresses only"},
        {"file:///etc/passwd", {}, "http and https addresses only"},
        {"example.org", {}, "http and https addresses only"},
        {"javascript:alert(1)", {}, "http and https addresses only"},
        {"https://example.org/", {site}, "Folder mappings: expected URL=FOLDER"},
        {"https://example.org/", {"ftp://example.org/=" + site}, "Folder mappings:"},
        {"https://example.org/", {"https://example.org/=" + site + "/none"}, "Folder mappings:"},
    };
    for (const Case& c : cases) {
        CrawlRequest request;
        request.start = c.start;
        request.mappings = c.mappings;
        const std::string problem = crawlRequestProblem(request);
        if (c.problemHolds.empty())
            EXPECT_EQ(problem, "") << c.start;
        else
            EXPECT_NE(problem.find(c.problemHolds), std::string::npos) << c.start << ": " << problem;
    }
}

TEST(CrawlRequest, TheAnswersBecomeTheEngineSettings)
{
    CrawlRequest request;
    request.start = "https://staging.example.org/";
    request.maxPages = 20;
    request.maxDepth = 2;
    request.concurrency = 2;
    request.delayMs = 250;
    request.obeyRobots = false;
    request.acceptAnyCertificate = true;
    const crawl::CrawlSettings settings = crawlSettingsOf(request);
    EXPECT_EQ(settings.starts, std::vector<std::string>{"https://staging.example.org/"});
    EXPECT_EQ(settings.maxPages, 20u);
    EXPECT_EQ(settings.maxDepth, std::optional<std::size_t>(2));
    EXPECT_EQ(settings.concurrencyPerHost, 2u);
    EXPECT_EQ(settings.delay, std::chrono::milliseconds(250));
    EXPECT_FALSE(settings.obeyRobots);
    EXPECT_TRUE(settings.insecure);
    EXPECT_EQ(crawl::productToken(settings.userAgent), "Keyloom");

    // The defaults obey robots.txt and verify certificates.
    CrawlRequest plain;
    plain.start = "https://example.org/";
    const crawl::CrawlSettings defaults = crawlSettingsOf(plain);
    EXPECT_TRUE(defaults.obeyRobots);
    EXPECT_FALSE(defaults.insecure);
    EXPECT_FALSE(defaults.maxDepth);
}

} // namespace
} // namespace keyloom::shell
