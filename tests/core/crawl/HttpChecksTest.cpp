// What a response itself shows: status, redirects, headers, timing and size;
// what an https page loads; and what a link's target answered.

#include "crawl/HttpChecks.h"
#include "crawl/CrawlRules.h"

#include "audit/RuleCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace keyloom::crawl {
namespace {

using audit::Finding;
using audit::Severity;

// A compressed HTML page that answered 200 at once: no findings.
FetchedPage healthyPage()
{
    // Every value is chosen to stay clear of a check: 40 ms is under the 800 ms limit, 5000 bytes
    // is far below the weight limit, and requested and final address are equal. The body must not
    // be empty, since an empty one is excused from compression. Tests change one thing and expect
    // only the findings that follow from it.
    FetchedPage page;
    page.requested = page.address = "https://example.org/";
    page.status = 200;
    page.contentType = "text/html; charset=utf-8";
    page.contentEncoding = "gzip";
    page.timeToFirstByteMs = 40;
    page.transferredBytes = 5000;
    page.body = "<!doctype html><title>x</title>";
    return page;
}

// Keeps order and repeats, so comparing the result with a list also checks the order in which
// findings are reported and how many there are of each.
std::vector<std::string> codes(const std::vector<Finding>& findings)
{
    std::vector<std::string> result;
    for (const Finding& f : findings)
        result.push_back(f.code);
    return result;
}

// Points into the vector passed in, so the result is valid only while that vector lives and is not
// changed. It is null when no finding has the code, and the first one when several do.
const Finding* withCode(const std::vector<Finding>& findings, std::string_view code)
{
    const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.code == code; });
    return found == findings.end() ? nullptr : &*found;
}

// Each case is a change to the healthy page and the codes it must cause. The message may be left
// out: find("") succeeds on any text, so the check on it then passes by itself.
struct ResponseCase {
    const char* what;
    std::function<void(FetchedPage&)> change;
    std::vector<std::string> codes;
    const char* message = ""; // a part of the first finding's message
};

TEST(ResponseFindings, EachFaultOfTheResponseHasItsCode)
{
    // The limits are passed only when exceeded: 800 ms is in time and 3'000'001 bytes is too
    // heavy. The time is shown in whole milliseconds, 1234.4 as "1234 ms".
    const std::vector<ResponseCase> cases = {
        {"healthy", [](FetchedPage&) {}, {}},
        {"404", [](FetchedPage& p) { p.status = 404; }, {"http-client-error"}, "The page answered 404 (Not Found)"},
        {"410", [](FetchedPage& p) { p.status = 410; }, {"http-client-error"}, "answered 410 (Gone)"},
        {"503", [](FetchedPage& p) { p.status = 503; }, {"http-server-error"}, "answered 503 (Service Unavailable)"},
        {"599", [](FetchedPage& p) { p.status = 599; }, {"http-server-error"}, "answered 599"},
        // A 304 answers a conditional request: neither an error nor a redirect.
        {"304", [](FetchedPage& p) { p.status = 304; }, {}},
        {"3xx without Location",
         [](FetchedPage& p) { p.status = 302; },
         {"redirect-temporary"},
         "The page answered 302 (Found) without a Location to follow"},
        {"301 without Location", [](FetchedPage& p) { p.status = 301; }, {"redirect-permanent"}},
        {"slow", [](FetchedPage& p) { p.timeToFirstByteMs = 1234.4; }, {"response-slow"}, "1234 ms (over 800 ms)"},
        {"just in time", [](FetchedPage& p) { p.timeToFirstByteMs = 800; }, {}},
        {"heavy", [](FetchedPage& p) { p.transferredBytes = 3'000'001; }, {"page-too-heavy"}, "3000001 bytes"},
        {"cut at the limit",
         [](FetchedPage& p) {
             // When the body was cut, the byte count is only a lower bound, which is why the
             // message has to say "at least".
             p.transferredBytes = 9'000'000;
             p.bodyCutAtLimit = true;
         },
         {"page-too-heavy"},
         "at least 9000000 bytes"},
        {"uncompressed", [](FetchedPage& p) { p.contentEncoding.clear(); }, {"compression-missing"}},
        {"identity", [](FetchedPage& p) { p.contentEncoding = "identity"; }, {"compression-missing"}},
        {"upper-case encoding", [](FetchedPage& p) { p.contentEncoding = "GZIP"; }, {}},
        {"compression not asked for",
         [](FetchedPage& p) {
             // A server that was not offered compression cannot be blamed for sending none, so
             // clearing the encoding alone would give a finding and the two together do not.
             p.contentEncoding.clear();
             p.requestAcceptedCompression = false;
         },
         {}},
        {"empty body",
         [](FetchedPage& p) {
             // With no bytes in the body there is nothing to compress, so a missing encoding is no
             // fault.
             p.contentEncoding.clear();
             p.transferredBytes = 0;
             p.body.clear();
         },
         {}},
        {"upper-case type", [](FetchedPage& p) { p.contentType = "TEXT/HTML; Charset=UTF-8"; }, {}},
        {"xhtml", [](FetchedPage& p) { p.contentType = "application/xhtml+xml"; }, {}},
        {"plain text",
         [](FetchedPage& p) { p.contentType = "text/plain"; },
         {"content-type-wrong"},
         "sent as \"text/plain\", not text/html"},
        {"no type",
         [](FetchedPage& p) { p.contentType.clear(); },
         {"content-type-wrong"},
         "sent without a Content-Type"},
        // An error page's type and compression are not the page's.
        {"404 as plain text",
         [](FetchedPage& p) {
             p.status = 404;
             p.contentType = "text/plain";
             p.contentEncoding.clear();
         },
         {"http-client-error"}},
        {"noindex header", [](FetchedPage& p) { p.xRobotsTags = {"noindex"}; }, {"x-robots-noindex"}},
        {"noindex for another robot",
         [](FetchedPage& p) { p.xRobotsTags = {"googlebot: noindex"}; },
         {"x-robots-noindex"},
         "keeps the page out of search results for googlebot"},
        {"nofollow header", [](FetchedPage& p) { p.xRobotsTags = {"nofollow"}; }, {}},
        {"no answer",
         [](FetchedPage& p) {
             // Status 0 with an error means that no response came. There is nothing to judge, so
             // not even the missing Content-Type is reported.
             p.status = 0;
             p.error = "Connection refused";
             p.contentType.clear();
         },
         {}},
    };
    for (const ResponseCase& c : cases) {
        // A fresh page for each case, so that no change carries over into the next one.
        FetchedPage page = healthyPage();
        c.change(page);
        const std::vector<Finding> found = responseFindings(page, std::nullopt, HttpCheckSettings());
        EXPECT_EQ(codes(found), c.codes) << c.what;
        if (!found.empty()) {
            EXPECT_NE(found.front().message.find(c.message), std::string::npos)
                << c.what << ": " << found.front().message;
            EXPECT_FALSE(found.front().hint.empty()) << c.what;
            EXPECT_EQ(found.front().offset, 0u);
            EXPECT_EQ(found.front().line, 1u);
            EXPECT_EQ(found.front().column, 1u);
        }
    }
}

TEST(ResponseFindings, EveryFindingHasItsCodesDefaultSeverity)
{
    // Sets off as many checks at once as fit together. The type and compression are left healthy,
    // as an error status would keep faults in them from being reported anyway.
    FetchedPage page = healthyPage();
    page.status = 500;
    page.redirects = {{"https://example.org/", 301, "https://example.org/a"},
                      {"https://example.org/a", 302, "https://example.org/b"}};
    page.xRobotsTags = {"noindex"};
    page.linkHeaders = {"</c>; rel=canonical"};
    page.timeToFirstByteMs = 5000;
    page.transferredBytes = 4'000'000;
    const std::vector<Finding> found = responseFindings(page, std::string("https://example.org/d"), {});
    // The nine are: the server error, one finding for each of the two redirects, the chain, the
    // noindex header, the canonical header and its conflict with the page's /d, the slow answer
    // and the weight.
    EXPECT_EQ(found.size(), 9u);
    for (const Finding& f : found) {
        // The codes are spread over two catalogues, so one not found among the HTTP rules is
        // looked up among the site rules.
        const audit::RuleInfo* rule =
            audit::findHttpRule(f.code) ? audit::findHttpRule(f.code) : audit::findSiteRule(f.code);
        ASSERT_NE(rule, nullptr) << f.code;
        EXPECT_EQ(f.severity, rule->defaultSeverity) << f.code;
    }
}

TEST(ResponseFindings, RedirectsNameTheirTargets)
{
    FetchedPage page = healthyPage();
    page.requested = "http://example.org/old";
    // Each hop's location is the address of the next. Every hop gets a finding in the order taken,
    // 301 and 308 as permanent and 307 as temporary, and the chain as a whole follows last.
    page.redirects = {{"http://example.org/old", 301, "https://example.org/old"},
                      {"https://example.org/old", 307, "http://example.org/new"},
                      {"http://example.org/new", 308, "https://example.org/new"}};
    page.address = "https://example.org/new";
    const std::vector<Finding> found = responseFindings(page, std::nullopt, {});
    ASSERT_EQ(codes(found), (std::vector<std::string>{"redirect-permanent", "redirect-temporary", "redirect-permanent",
                                                      "redirect-chain"}));
    EXPECT_EQ(found[0].message,
              "\"http://example.org/old\" redirects permanently (301) to \"https://example.org/old\"");
    EXPECT_EQ(found[0].severity, Severity::Notice);
    // From https back to plain http is said, and what to do instead.
    EXPECT_EQ(found[1].message, "\"https://example.org/old\" redirects temporarily (307) to "
                                "\"http://example.org/new\", from https to plain http");
    EXPECT_NE(found[1].hint.find("https address"), std::string::npos);
    // The third hop goes from http to https, the wanted direction, so the remark about plain http
    // must not appear.
    EXPECT_EQ(found[2].message.find("plain http"), std::string::npos);
    EXPECT_EQ(found[3].message, "The address takes 3 redirects to reach its page: \"http://example.org/old\" -> "
                                "\"https://example.org/old\" -> \"http://example.org/new\" -> "
                                "\"https://example.org/new\"");
    EXPECT_EQ(found[3].severity, Severity::Warning);

    // One hop is no chain.
    page.redirects.resize(1);
    EXPECT_EQ(codes(responseFindings(page, std::nullopt, {})), (std::vector<std::string>{"redirect-permanent"}));
}

TEST(ResponseFindings, LoopsAndEndlessRedirects)
{
    FetchedPage loop = healthyPage();
    loop.status = 302;
    loop.redirectLoop = true;
    // Two hops, from a to b and back to a. Each is reported, then the chain because there is more
    // than one, then the loop. The page's own status of 302 adds no further finding, since its hop
    // is already listed.
    loop.redirects = {{"https://example.org/a", 302, "https://example.org/b"},
                      {"https://example.org/b", 302, "https://example.org/a"}};
    std::vector<Finding> found = responseFindings(loop, std::nullopt, {});
    EXPECT_EQ(codes(found), (std::vector<std::string>{"redirect-temporary", "redirect-temporary", "redirect-chain",
                                                      "redirect-loop"}));
    EXPECT_EQ(found.back().message, "The redirects come back to \"https://example.org/a\", an address already passed");
    EXPECT_EQ(found.back().severity, Severity::Error);

    // A loop of one address onto itself.
    loop.redirects.resize(1);
    // Now the single hop leads to itself: too short for a chain, but still a loop.
    loop.redirects[0].location = loop.redirects[0].address;
    EXPECT_EQ(codes(responseFindings(loop, std::nullopt, {})),
              (std::vector<std::string>{"redirect-temporary", "redirect-loop"}));

    FetchedPage endless = healthyPage();
    endless.status = 301;
    endless.tooManyRedirects = true;
    // Ten hops, from /0 to /1 up to /9 to /10, with the flag set as if the crawl had given up
    // there. The message therefore says "more than 10", as the real length is unknown.
    for (int i = 0; i < 10; ++i)
        endless.redirects.push_back(
            {"https://example.org/" + std::to_string(i), 301, "https://example.org/" + std::to_string(i + 1)});
    found = responseFindings(endless, std::nullopt, {});
    ASSERT_NE(withCode(found, "redirect-chain"), nullptr);
    EXPECT_NE(withCode(found, "redirect-chain")->message.find("more than 10 hops"), std::string::npos);
    const std::vector<std::string> endlessCodes = codes(found);
    // Exactly one finding for each hop; the page's final status of 301 must not count as an
    // eleventh redirect.
    EXPECT_EQ(std::count(endlessCodes.begin(), endlessCodes.end(), "redirect-permanent"), 10);
}

TEST(ResponseFindings, CanonicalHeaderAgainstThePagesOwn)
{
    // Any canonical in a Link header is reported, and a conflict is added only when the page has a
    // canonical of its own that leads elsewhere. Without one, as in the first row, there is
    // nothing to compare.
    struct Case {
        std::vector<std::string> linkHeaders;
        std::optional<std::string> pageCanonical;
        std::vector<std::string> codes;
    };
    const std::vector<Case> cases = {
        {{"<https://example.org/>; rel=canonical"}, std::nullopt, {"canonical-header"}},
        {{"<https://example.org/>; rel=canonical"}, "https://example.org/", {"canonical-header"}},
        // Compared as addresses: a relative header target and the page's own resolve alike.
        {{"</>; rel=\"Canonical\""}, "https://EXAMPLE.org/", {"canonical-header"}},
        {{"</other>; rel=canonical"}, "https://example.org/", {"canonical-header", "canonical-conflict"}},
        {{"</fr/>; rel=alternate; hreflang=fr"}, "https://example.org/", {}},
        {{"</next>; rel=next", "</p>; rel=\"preload canonical\""}, "https://example.org/p", {"canonical-header"}},
    };
    for (const Case& c : cases) {
        FetchedPage page = healthyPage();
        page.linkHeaders = c.linkHeaders;
        const std::vector<Finding> found = responseFindings(page, c.pageCanonical, {});
        EXPECT_EQ(codes(found), c.codes) << c.linkHeaders.back();
    }
    FetchedPage page = healthyPage();
    page.linkHeaders = {"</other>; rel=canonical"};
    const std::vector<Finding> found = responseFindings(page, std::string("https://example.org/"), {});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].message, "The Link header's canonical \"https://example.org/other\" differs from the page's "
                                "canonical LINK \"https://example.org/\"");
}

TEST(ResponseFindings, ThresholdsComeFromTheRules)
{
    audit::AuditRules rules;
    // apply() returns nothing on success and something when it refuses a setting, so std::nullopt
    // is the good result here.
    ASSERT_EQ(rules.apply("slow-ms=2000"), std::nullopt);
    ASSERT_EQ(rules.apply("page-bytes=100"), std::nullopt);
    const HttpCheckSettings settings = httpCheckSettings(rules.thresholds());
    EXPECT_EQ(settings.slowMs, 2000);
    EXPECT_EQ(settings.heavyBytes, 100u);

    FetchedPage page = healthyPage();
    page.timeToFirstByteMs = 1500;
    // The same page is judged twice. At 1500 ms and 5000 bytes it is fast enough for a limit of
    // 2000 ms but too heavy for 100 bytes; with the default limits it is the other way round.
    EXPECT_EQ(codes(responseFindings(page, std::nullopt, settings)), (std::vector<std::string>{"page-too-heavy"}));
    EXPECT_EQ(codes(responseFindings(page, std::nullopt, httpCheckSettings(audit::AuditRules().thresholds()))),
              (std::vector<std::string>{"response-slow"}));

    // A word, a negative number, a fraction and an empty value. A refused setting must leave the
    // rules equal to freshly made ones, not partly changed.
    for (const char* bad : {"slow-ms=fast", "slow-ms=-1", "page-bytes=1.5", "page-bytes="}) {
        audit::AuditRules unchanged;
        EXPECT_NE(unchanged.apply(bad), std::nullopt) << bad;
        EXPECT_EQ(unchanged, audit::AuditRules()) << bad;
    }
    // Writing the settings out and reading them back must give equal rules, the changed thresholds
    // included.
    EXPECT_EQ(audit::parseRuleSettings(audit::joinRuleSettings(rules)), rules);
}

TEST(ResponseFindings, RulesChangeSeveritiesAndTurnChecksOff)
{
    audit::AuditRules rules;
    for (const char* setting : {"redirect-permanent=error", "response-slow=off", "redirect-chain=notice"})
        ASSERT_EQ(rules.apply(setting), std::nullopt) << setting;
    FetchedPage page = healthyPage();
    page.timeToFirstByteMs = 5000;
    page.redirects = {{"https://example.org/", 301, "https://example.org/a"},
                      {"https://example.org/a", 301, "https://example.org/b"}};
    // responseFindings() knows nothing of these rules and reports with its default severities; the
    // rules are applied to its findings afterwards, one at a time.
    const CrawlRules crawlRules(rules);
    std::vector<Finding> found;
    // The loop keeps the returned vector alive until it ends, so its findings can be changed and
    // moved out of it.
    for (Finding& finding : responseFindings(page, std::nullopt, {}))
        if (const std::optional<Severity> severity = crawlRules.severityOf(finding)) {
            finding.severity = *severity;
            found.push_back(std::move(finding));
        }
    // The slow answer is gone, because a rule that is off has no severity and its finding is not
    // taken over. The other three keep their order.
    ASSERT_EQ(codes(found), (std::vector<std::string>{"redirect-permanent", "redirect-permanent", "redirect-chain"}));
    EXPECT_EQ(found[0].severity, Severity::Error);
    EXPECT_EQ(found[2].severity, Severity::Notice);
}

graph::PageLink link(graph::LinkKind kind, std::string address, std::string resolved)
{
    graph::PageLink l;
    l.kind = kind;
    l.address = std::move(address);
    l.resolved = std::move(resolved);
    l.offset = 120;
    l.line = 7;
    l.column = 12;
    return l;
}

TEST(MixedContent, OnlyWhatAnHttpsPageLoadsOverPlainHttp)
{
    using graph::LinkKind;
    const std::vector<graph::PageLink> links = {
        link(LinkKind::Asset, "http://cdn.example.org/a.js", "http://cdn.example.org/a.js"),
        link(LinkKind::Asset, "//cdn.example.org/b.css", "https://cdn.example.org/b.css"),
        link(LinkKind::Frame, "HTTP://video.example.org/", "http://video.example.org/"),
        // A plain link to an http page leaves the page: no mixed content.
        link(LinkKind::Anchor, "http://other.example.org/", "http://other.example.org/"),
        link(LinkKind::Canonical, "http://example.org/", "http://example.org/"),
        link(LinkKind::Refresh, "http://example.org/next", "http://example.org/next"),
        link(LinkKind::Asset, "data:image/png;base64,AAAA", ""),
    };
    const std::vector<Finding> found = mixedContentFindings("https://example.org/", links);
    ASSERT_EQ(codes(found), (std::vector<std::string>{"mixed-content", "mixed-content"}));
    EXPECT_EQ(found[0].message, "The https page loads \"http://cdn.example.org/a.js\" over plain http");
    EXPECT_EQ(found[0].severity, Severity::Warning);
    EXPECT_EQ(found[0].offset, 120u);
    EXPECT_EQ(found[0].line, 7u);
    EXPECT_EQ(found[0].column, 12u);
    // The message quotes the address as the page writes it, capitals included, so that it can be
    // found in the source.
    EXPECT_NE(found[1].message.find("HTTP://video.example.org/"), std::string::npos);

    // The same links on a page that is itself plain http give nothing, as there is no secure page
    // to mix them into.
    EXPECT_TRUE(mixedContentFindings("http://example.org/", links).empty());
}

TEST(BrokenTarget, TheStatusOrTheErrorOnThePageHoldingTheLink)
{
    using graph::LinkKind;
    struct Case {
        LinkKind kind;
        TargetAnswer answer;
        const char* code; // nullptr: no finding
        const char* message;
    };
    // The kind of link picks the code and the wording, the answer decides whether there is a
    // finding at all. Status 0 has two meanings: with an error text the target was asked and gave
    // no answer, without one it was never asked.
    const std::vector<Case> cases = {
        {LinkKind::Anchor, {404, ""}, "link-broken", "The link \"/gone\" answered 404 (Not Found)"},
        {LinkKind::Frame, {500, ""}, "link-broken", "The link \"/gone\" answered 500 (Internal Server Error)"},
        {LinkKind::Refresh, {410, ""}, "link-broken", "The link \"/gone\" answered 410 (Gone)"},
        {LinkKind::Asset, {404, ""}, "asset-missing", "The file \"/gone\" answered 404 (Not Found)"},
        {LinkKind::Asset,
         {0, "Connection refused"},
         "asset-missing",
         "The file \"/gone\" got no answer: Connection refused"},
        {LinkKind::Canonical, {404, ""}, "canonical-target-missing", "The canonical address \"/gone\" answered 404"},
        {LinkKind::Alternate, {503, ""}, "hreflang-target-missing", "The language alternate \"/gone\" answered 503"},
        // A working, redirected or unchanged target, or one never asked for.
        {LinkKind::Anchor, {200, ""}, nullptr, ""},
        {LinkKind::Anchor, {301, ""}, nullptr, ""},
        {LinkKind::Asset, {304, ""}, nullptr, ""},
        {LinkKind::Anchor, {0, ""}, nullptr, ""},
        // The crawl asks again with GET where HEAD is not served: a 405 left is the GET's own.
        {LinkKind::Asset, {405, ""}, "asset-missing", "answered 405 (Method Not Allowed)"},
    };
    for (const Case& c : cases) {
        const graph::PageLink l = link(c.kind, "/gone", "https://example.org/gone");
        const std::optional<Finding> found = brokenTargetFinding(l, c.answer);
        // Ends the case here, because the checks below dereference the finding, and a null code
        // cannot be compared.
        if (!c.code) {
            EXPECT_FALSE(found) << c.answer.status;
            continue;
        }
        ASSERT_TRUE(found) << c.code;
        EXPECT_EQ(found->code, c.code);
        EXPECT_NE(found->message.find(c.message), std::string::npos) << found->message;
        EXPECT_EQ(found->severity, Severity::Error) << c.code;
        EXPECT_EQ(found->line, 7u);
    }
}

TEST(LinkHeader, AlternatesOfTheHeadersAreThePagesOwn)
{
    FetchedPage page = healthyPage();
    page.address = "https://example.org/en/";
    page.linkHeaders = {R"(</fr/>; rel="alternate"; hreflang="fr", </en/>; rel=canonical)",
                        "<https://example.org/de/>; rel=Alternate; hreflang=de-DE, </feed>; rel=alternate"};
    // Only entries with both rel=alternate and an hreflang are kept. Of the four in the two
    // headers, the canonical one drops out by its rel and /feed for want of a language, which
    // leaves /fr/ and /de/ in header order.
    const std::vector<LinkHeaderEntry> alternates = headerAlternates(page);
    ASSERT_EQ(alternates.size(), 2u);
    EXPECT_EQ(alternates[0].target, "https://example.org/fr/");
    EXPECT_EQ(alternates[0].hreflang, "fr");
    EXPECT_EQ(alternates[1].target, "https://example.org/de/");
    // The rel is matched without regard to case, but the language keeps the capitals it was
    // written with.
    EXPECT_EQ(alternates[1].hreflang, "de-DE");
}

TEST(CrawlRuleCatalog, CodesAreKnownOnceAndToTheRules)
{
    std::vector<std::string_view> seen;
    // A code in two catalogues would make a lookup by code ambiguous, so each one is searched for
    // in the page rules, the site rules and the crawl rules already seen.
    for (const audit::RuleInfo& rule : crawlRuleCatalog()) {
        EXPECT_EQ(audit::findRule(rule.code), nullptr) << rule.code;
        EXPECT_EQ(audit::findSiteRule(rule.code), nullptr) << rule.code;
        EXPECT_EQ(std::find(seen.begin(), seen.end(), rule.code), seen.end()) << rule.code;
        seen.push_back(rule.code);
        EXPECT_EQ(audit::AuditRules().severityOf(rule.code), rule.defaultSeverity) << rule.code;
        // New rules for each code, so that switching one off cannot affect the next.
        audit::AuditRules rules;
        EXPECT_EQ(rules.apply(std::string(rule.code) + "=off"), std::nullopt) << rule.code;
        EXPECT_EQ(rules.severityOf(rule.code), std::nullopt) << rule.code;
    }
    // The loop would pass on an empty catalogue too; asking for one known code makes sure that
    // there was something to check.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "served-differs-from-file"), seen.end());
}

} // namespace
} // namespace keyloom::crawl
