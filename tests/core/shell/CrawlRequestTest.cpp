// What File > Crawl Site... accepts: an absolute http or https address, limits
// within the command line's bounds, globs and a user agent that can be used,
// and URL=FOLDER mappings; and the engine's settings made from its answers.

#include "shell/CrawlRequest.h"
#include "TempFolder.h"
#include "shell/AboutText.h"

#include <gtest/gtest.h>

namespace keyloom::shell {
namespace {

// crawlRequestProblem gives an empty text for a request that can run and otherwise the message to
// show. The cases set only the start and the mappings, so a refusal cannot come from a changed
// limit.
TEST(CrawlRequest, OnlyHttpAndHttpsAddressesAndWellFormedMappingsRun)
{
    // A mapping has to name a folder that exists, so the accepted case needs a real one.
    const testing::TempFolder folder;
    const std::string site = folder.path().string();
    struct Case {
        std::string start;
        std::vector<std::string> mappings;
        std::string problemHolds; // "" when the request runs
    };
    // The last three rows have a good start, so their refusal comes from the mapping: one lacks
    // the URL= part, one maps an ftp address, and one names a folder that was never made.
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
        // An accepted request needs its own exact comparison, since searching for an empty text
        // succeeds in any message. For refusals only a part of the message is fixed.
        if (c.problemHolds.empty())
            EXPECT_EQ(problem, "") << c.start;
        else
            EXPECT_NE(problem.find(c.problemHolds), std::string::npos) << c.start << ": " << problem;
    }
}

// Each refused row changes one setting of a request that is otherwise good. The "defaults" row
// shows that the unchanged request runs, so the change is what gets refused.
TEST(CrawlRequest, LimitsGlobsAndUserAgentOutsideWhatCanBeUsedAreRefused)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; one with a
        // capture would not convert to it.
        void (*change)(CrawlRequest&);
        std::string problemHolds; // "" when the request runs
    };
    const Case cases[] = {
        {"defaults", [](CrawlRequest&) {}, ""},
        {"highest bounds",
         [](CrawlRequest& r) {
             // The upper bounds are inclusive: these values pass, while the rows below go one step
             // further, with 65 requests, kMaxDelayMs + 1 and 3601 seconds, and are refused.
             r.concurrency = kMaxConcurrency;
             r.delayMs = kMaxDelayMs;
             r.timeoutSeconds = kMaxTimeoutSeconds;
             // Here the bound is a lower one, so the least value is the extreme to try; the row
             // with 1023 bytes falls just short of it.
             r.maxBytes = kLeastMaxBytes;
         },
         ""},
        {"globs and a user agent",
         [](CrawlRequest& r) {
             // Globs may hold `*`, `?` and a range such as `[a-z]`; the refused rows show that a
             // space or a tab may not occur in one.
             r.includes = {"https://example.org/blog/*", "*/[a-z]?.html"};
             r.excludes = {"*/print/*"};
             r.userAgent = "SiteCheck/2 (+https://example.org/bot)";
         },
         ""},
        {"no pages", [](CrawlRequest& r) { r.maxPages = 0; }, "Max pages: give at least 1"},
        {"no requests at once", [](CrawlRequest& r) { r.concurrency = 0; }, "Requests at once: give 1 to 64"},
        {"too many requests at once", [](CrawlRequest& r) { r.concurrency = 65; }, "Requests at once"},
        {"negative delay", [](CrawlRequest& r) { r.delayMs = -1; }, "Delay between requests"},
        {"delay over an hour", [](CrawlRequest& r) { r.delayMs = kMaxDelayMs + 1; }, "Delay between requests"},
        {"no time for a response", [](CrawlRequest& r) { r.timeoutSeconds = 0; }, "Time limit of a response"},
        {"time over an hour", [](CrawlRequest& r) { r.timeoutSeconds = 3601; }, "give 1 to 3600 seconds"},
        {"size under 1024 bytes", [](CrawlRequest& r) { r.maxBytes = 1023; }, "give at least 1024 bytes"},
        {"include with a space", [](CrawlRequest& r) { r.includes = {"https://example.org/a b*"}; }, "Include: \""},
        {"exclude with a tab", [](CrawlRequest& r) { r.excludes = {"*\t*"}; }, "Exclude:"},
        {"user agent with a line end", [](CrawlRequest& r) { r.userAgent = "Keyloom\r\nX-Injected: 1"; },
         "User agent: a control character"},
    };
    for (const Case& c : cases) {
        CrawlRequest request;
        request.start = "https://example.org/";
        c.change(request);
        const std::string problem = crawlRequestProblem(request);
        if (c.problemHolds.empty())
            EXPECT_EQ(problem, "") << c.what;
        else
            EXPECT_NE(problem.find(c.problemHolds), std::string::npos) << c.what << ": " << problem;
    }
}

// Robots, certificate, depth, globs, time limit, size and user agent are given values other than
// the defaults checked further down, so an answer that crawlSettingsOf failed to carry over would
// show.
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
    request.includes = {"https://staging.example.org/shop/*"};
    request.excludes = {"*?print=*", "*/cart/*"};
    request.timeoutSeconds = 5;
    request.maxBytes = 65'536;
    request.userAgent = "SiteCheck/2";
    const crawl::CrawlSettings settings = crawlSettingsOf(request);
    // The request has a single start, the engine a list of them, so the answer becomes a list of
    // one.
    EXPECT_EQ(settings.starts, std::vector<std::string>{"https://staging.example.org/"});
    EXPECT_EQ(settings.maxPages, 20u);
    // An answered depth arrives as an optional holding 2; a request that gives none yields an
    // empty optional, as the defaults below show.
    EXPECT_EQ(settings.maxDepth, std::optional<std::size_t>(2));
    EXPECT_EQ(settings.concurrencyPerHost, 2u);
    // The plain numbers gain their units here: 250 becomes milliseconds and the time limit of 5
    // becomes seconds.
    EXPECT_EQ(settings.delay, std::chrono::milliseconds(250));
    EXPECT_FALSE(settings.obeyRobots);
    // The answer acceptAnyCertificate reaches the engine under the name `insecure`, with the same
    // sense, whereas obeyRobots keeps its name.
    EXPECT_TRUE(settings.insecure);
    EXPECT_EQ(settings.includes, request.includes);
    EXPECT_EQ(settings.excludes, request.excludes);
    EXPECT_EQ(settings.timeout, std::chrono::seconds(5));
    EXPECT_EQ(settings.maxBytes, 65'536u);
    EXPECT_EQ(settings.userAgent, "SiteCheck/2");

    // The defaults obey robots.txt and verify certificates.
    CrawlRequest plain;
    // Only the start is filled in, so the settings that follow come from the request's own
    // defaults.
    plain.start = "https://example.org/";
    const crawl::CrawlSettings defaults = crawlSettingsOf(plain);
    EXPECT_TRUE(defaults.obeyRobots);
    EXPECT_FALSE(defaults.insecure);
    EXPECT_FALSE(defaults.maxDepth);
    // The others are the command line's: every address, 30 s and 10 MiB a response, Keyloom/VERSION.
    EXPECT_TRUE(defaults.includes.empty());
    EXPECT_TRUE(defaults.excludes.empty());
    EXPECT_EQ(defaults.timeout, std::chrono::seconds(30));
    EXPECT_EQ(defaults.maxBytes, 10u * 1024 * 1024);
    // Joined from kVersion, so that a new version number needs no change here.
    EXPECT_EQ(defaults.userAgent, std::string("Keyloom/") + kVersion);
}

} // namespace
} // namespace keyloom::shell
