/*
 * Checks what the tool finds by following links between pages: broken targets, orphans, depth,
 * canonical and redirect chains, the sitemap and robots.txt. Most tests run check, links, sitemap,
 * report or merge on two fixture sites, one full of planted faults and one without; a few generate
 * a small site. graphFindings turns check's JSON into short strings that can be compared as a set,
 * and other tests parse JSON, CSV or plain text themselves. The fault fixture's line and column
 * numbers are written into the expectations, so editing its pages means editing them here as well.
 */
#include "CliRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

using keyloom::testing::fixturePath;
using keyloom::testing::runCli;
using nlohmann::json;

namespace {

// The filter for graphFindings: check's JSON also carries each page's own audit, which has nothing
// to do with links. A code missing from this set goes unnoticed in the tests that use it; the
// sitemap and robots codes are left out and have a test of their own.
const std::set<std::string> kGraphCodes = {"link-broken",
                                           "link-fragment-missing",
                                           "asset-missing",
                                           "page-orphan",
                                           "page-depth",
                                           "canonical-target-missing",
                                           "canonical-target-noindex",
                                           "canonical-chain",
                                           "hreflang-target-missing",
                                           "hreflang-not-reciprocal",
                                           "redirect-meta-refresh",
                                           "redirect-chain",
                                           "redirect-loop",
                                           "link-to-redirect"};

// "page code line:column" of each finding of the site's graph in check's JSON.
std::multiset<std::string> graphFindings(const std::string& folder, std::vector<std::string> extra = {})
{
    std::vector<std::string> args = {"check", "--format", "json", "--base-url", "https://example.org/", folder};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto run = runCli(args);
    // A multiset, so that the same finding given twice at one place counts as a difference.
    std::multiset<std::string> found;
    // Output that is no JSON, as after a usage error, makes parse throw and so fails the test; the
    // exit code is not looked at here.
    const json document = json::parse(run.out);
    for (const json& page : document["pages"]) {
        // folder has to be the same text as was passed to check, since the path is cut by its
        // spelling and the disk is not asked.
        const std::string file = std::filesystem::path(page["file"].get<std::string>()).lexically_relative(folder);
        for (const json& f : page["findings"])
            if (kGraphCodes.count(f["code"].get<std::string>()))
                found.insert(file + " " + f["code"].get<std::string>() + " " + std::to_string(f["line"].get<int>()) +
                             ":" + std::to_string(f["column"].get<int>()));
    }
    return found;
}

TEST(SiteGraphCli, FindsEachFaultOnThePageHoldingTheLink)
{
    // Findings about a link stand at its line and column; page-orphan and page-depth concern the
    // page as a whole and stand at 1:1. A loop is reported on both of its pages, loop-a.html and
    // loop-b.html, each with its own redirect-meta-refresh besides.
    const std::multiset<std::string> expected = {
        "index.html link-broken 9:40",
        "index.html link-fragment-missing 9:72",
        "index.html asset-missing 10:14",
        "index.html link-to-redirect 10:45",
        "index.html link-to-redirect 12:72",
        "index.html link-to-redirect 12:103",
        "orphan.html page-orphan 1:1",
        "deep/5.html page-depth 1:1",
        "canon-missing.html canonical-target-missing 5:29",
        "canon-noindex.html canonical-target-noindex 5:29",
        "canon-chain.html canonical-chain 5:29",
        "en.html hreflang-not-reciprocal 5:43",
        "en.html hreflang-target-missing 6:43",
        "old.html redirect-meta-refresh 5:44",
        "chain.html redirect-meta-refresh 5:44",
        "chain.html redirect-chain 5:44",
        "loop-a.html redirect-meta-refresh 5:44",
        "loop-a.html redirect-loop 5:44",
        "loop-b.html redirect-meta-refresh 5:43",
        "loop-b.html redirect-loop 5:43",
    };
    EXPECT_EQ(graphFindings(fixturePath("site-graph/faults")), expected);
}

TEST(SiteGraphCli, FindsNothingOnACleanSite) { EXPECT_TRUE(graphFindings(fixturePath("site-graph/clean")).empty()); }

// The pages' links are checked side by side on the run's threads: the output is the same bytes for any number.
TEST(SiteGraphCli, GivesTheSameOutputWhateverTheNumberOfJobs)
{
    const std::string folder = fixturePath("site-graph/faults");
    for (const char* format : {"text", "jsonl", "sarif"}) {
        const auto one = runCli({"check", "--format", format, "--jobs", "1", folder});
        ASSERT_FALSE(one.out.empty()) << format;
        for (const char* jobs : {"2", "7"})
            EXPECT_EQ(runCli({"check", "--format", format, "--jobs", jobs, folder}).out, one.out) << format << jobs;
    }
    const auto summary = runCli({"report", "--summary", "csv", "--jobs", "1", folder});
    EXPECT_EQ(runCli({"report", "--summary", "csv", "--jobs", "5", folder}).out, summary.out);
}

// A site of more pages than the run hands its threads at once, in a chain from index.html: each page links on to the
// next, to a missing page and to an anchor the next page lacks. Every page's findings are there and in its own output,
// whatever the number of threads.
TEST(SiteGraphCli, EveryPageOfALargerSiteGetsItsOwnFindings)
{
    keyloom::testing::TempFolder site;
    constexpr int kPages = 75;
    // Page k is k links away from index.html, so the number in the name is also the page's depth.
    const auto name = [](int k) { return k == 0 ? std::string("index.html") : "p" + std::to_string(k) + ".html"; };
    for (int k = 0; k < kPages; ++k) {
        // The remainder sends the last page, 74, back to index.html, so that every page has the
        // same three links.
        const std::string next = name((k + 1) % kPages);
        site.write(name(k), "<!DOCTYPE html><html lang=\"en\"><head><title>Page " + std::to_string(k) +
                                "</title></head><body><p id=\"here\"><a href=\"" + next + "\">next</a> <a href=\"" +
                                next + "#nowhere\">part</a> <a href=\"gone" + std::to_string(k) +
                                ".html\">gone</a></p></body></html>\n");
    }
    const std::string folder = site.path().string();
    std::map<std::string, std::multiset<std::string>> codesByPage;
    for (const std::string& finding : graphFindings(folder)) {
        // Reads the first two words of "p5.html page-depth 1:1" and leaves the position; this
        // holds as long as file names have no spaces.
        std::istringstream parts(finding);
        std::string file, code;
        parts >> file >> code;
        codesByPage[file].insert(code);
    }
    // The lookup below would add an empty entry for a page without findings, so the count is
    // checked first.
    ASSERT_EQ(codesByPage.size(), std::size_t{kPages});
    for (int k = 0; k < kPages; ++k) {
        std::multiset<std::string> expected = {"link-broken", "link-fragment-missing"};
        // Four links from the start is still within the default limit: p4.html gets no page-depth,
        // p5.html is the first to have it.
        if (k > 4)
            expected.insert("page-depth");
        EXPECT_EQ(codesByPage[name(k)], expected) << name(k);
    }
    for (const char* format : {"text", "jsonl"}) {
        const auto one = runCli({"check", "--format", format, "--jobs", "1", folder});
        // The quote before and .html after keep gone7 from being found in gone70.
        for (int k = 0; k < kPages; ++k)
            EXPECT_NE(one.out.find("\"gone" + std::to_string(k) + ".html"), std::string::npos) << format << k;
        EXPECT_EQ(runCli({"check", "--format", format, "--jobs", "4", folder}).out, one.out) << format;
    }
}

TEST(SiteGraphCli, StartPagesAndDepthAndRulesSteerTheChecks)
{
    const std::string folder = fixturePath("site-graph/faults");
    // orphan.html as a start page needs no link leading to it, and a limit of 5 admits
    // deep/5.html, which lies at depth 5.
    const auto found = graphFindings(folder, {"--start", folder + "/orphan.html", "--max-depth", "5", "--rule",
                                              "link-to-redirect=off", "--rule", "site-duplicate-title=off"});
    for (const std::string& finding : found) {
        EXPECT_EQ(finding.find("page-orphan"), std::string::npos) << finding;
        EXPECT_EQ(finding.find("page-depth"), std::string::npos) << finding;
        EXPECT_EQ(finding.find("link-to-redirect"), std::string::npos) << finding;
    }
    // The loop would pass on an empty result; one finding that no option touches has to be left.
    EXPECT_EQ(found.count("index.html link-broken 9:40"), 1u);
}

TEST(SiteGraphCli, EveryFormatAndFailOnCarryTheLinkFindings)
{
    const std::string folder = fixturePath("site-graph/faults");
    const std::string index = folder + "/index.html";
    const auto text = runCli({"check", folder});
    EXPECT_NE(
        text.out.find(index + ":9:40: error: The link \"missing.html\" leads to no file of the site [link-broken]"),
        std::string::npos);

    bool inJsonl = false;
    for (const std::string& line : {runCli({"check", "--format", "jsonl", folder}).out}) {
        std::size_t start = 0;
        while (start < line.size()) {
            const std::size_t end = line.find('\n', start);
            const json page = json::parse(line.substr(start, end - start));
            start = end + 1;
            if (page.contains("file") && page["file"] == index)
                for (const json& f : page["findings"])
                    inJsonl = inJsonl || f["code"] == "link-broken";
        }
    }
    EXPECT_TRUE(inJsonl);

    const json sarif = json::parse(runCli({"check", "--format", "sarif", folder}).out);
    bool inSarif = false;
    for (const json& result : sarif["runs"][0]["results"])
        if (result["ruleId"] == "link-broken") {
            const json& location = result["locations"][0]["physicalLocation"];
            // SARIF must give the same place as the text report, 9:40. Each link-broken result
            // sets the answer anew, so the last one decides.
            inSarif = location["region"]["startLine"] == 9 && location["region"]["startColumn"] == 40;
        }
    EXPECT_TRUE(inSarif);

    // A page whose one error is its broken link: --fail-on error fails on it, and passes with the rule off.
    keyloom::testing::TempFolder site;
    // The page is kept free of other errors, down to language, encoding and description length, so
    // that exit code 4 can come from the link alone; the run with link-broken off would give 4 too
    // if another error were left.
    site.write("index.html", "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>A page of the "
                             "site with a title</title><meta name=\"description\" content=\"A description long enough "
                             "to pass the check of its length, which wants seventy characters.\"></head><body>"
                             "<a href=\"gone.html\">Gone</a></body></html>");
    const std::string root = site.path().string();
    EXPECT_EQ(runCli({"check", "--fail-on", "error", root}).code, 4);
    EXPECT_EQ(runCli({"check", "--fail-on", "error", "--rule", "link-broken=off", root}).code, 0);
    EXPECT_EQ(runCli({"check", "--rule", "nonsense-code=off", folder}).code, 2);
}

} // namespace

namespace {

TEST(SiteGraphCli, LinksListsEveryEdgeWithItsStatus)
{
    const std::string folder = fixturePath("site-graph/faults");
    const auto csv = runCli({"links", "--base-url", "https://example.org/", folder});
    EXPECT_EQ(csv.code, 0) << csv.err;
    // rfind with position 0 tries the start of the text and nothing else, so this asks whether the
    // output begins with the header.
    EXPECT_EQ(csv.out.rfind("from,to,kind,line,column,scope,status\n", 0), 0u);
    const std::string index = folder + "/index.html,";
    // Targets are given as addresses under the base URL, and the status follows from the target:
    // about/ exists but lacks team, old.html refreshes to another page. The canonical row shows
    // that links in the head count as edges too.
    for (const std::string& row :
         {index + "https://example.org/missing.html,link,9,40,internal,missing\n",
          index + "https://example.org/about/#team,link,9,72,internal,fragment-missing\n",
          index + "https://example.org/old.html,link,10,45,internal,redirect\n",
          index + "https://example.org/style.css,asset,5,30,internal,ok\n",
          folder + "/canon-missing.html,https://example.org/gone.html,canonical,5,29,internal,missing\n"})
        EXPECT_NE(csv.out.find(row), std::string::npos) << row;

    const json links = json::parse(runCli({"links", "--format", "json", fixturePath("site-graph/clean")}).out);
    ASSERT_FALSE(links["links"].empty());
    for (const json& link : links["links"])
        EXPECT_TRUE(link["status"] == "ok" || link["scope"] == "external") << link.dump();
    EXPECT_EQ(runCli({"links", fixturePath("site-graph/clean/index.html")}).code, 2);
}

} // namespace

namespace {

TEST(SiteGraphCli, ChecksTheSitemapAndRobotsTxt)
{
    const std::string folder = fixturePath("site-graph/faults");
    const json report =
        json::parse(runCli({"check", "--format", "json", "--base-url", "https://example.org/", folder}).out);
    std::multiset<std::string> site;
    for (const json& finding : report["siteFindings"])
        if (finding["code"].get<std::string>().rfind("sitemap-", 0) == 0)
            site.insert(finding["code"].get<std::string>());
    // The multiset keeps sitemap-disallowed-listed twice; a plain set would hide the loss of one
    // of the two.
    EXPECT_EQ(site, (std::multiset<std::string>{"sitemap-url-missing", "sitemap-noindex-listed",
                                                "sitemap-disallowed-listed", "sitemap-disallowed-listed",
                                                "sitemap-canonicalised-listed", "sitemap-invalid"}));
    std::multiset<std::string> pages;
    for (const json& page : report["pages"])
        for (const json& f : page["findings"])
            if (f["code"] == "robots-noindex-blocked" || f["code"] == "robots-disallowed-linked" ||
                f["code"] == "sitemap-page-not-listed")
                pages.insert(
                    std::filesystem::path(page["file"].get<std::string>()).lexically_relative(folder).string() + " " +
                    f["code"].get<std::string>());
    EXPECT_EQ(pages.count("noindex.html robots-noindex-blocked"), 1u);
    EXPECT_EQ(pages.count("index.html robots-disallowed-linked"), 1u);
    EXPECT_EQ(pages.count("orphan.html sitemap-page-not-listed"), 1u);
    // A noindex page does not belong in a sitemap, so leaving it out is no fault, whereas
    // orphan.html may be indexed and is reported as not listed.
    EXPECT_EQ(pages.count("noindex.html sitemap-page-not-listed"), 0u);

    const auto clean = runCli({"check", "--base-url", "https://example.org/", fixturePath("site-graph/clean")});
    // A text report puts the code in brackets at the end of the line, so the bracket keeps a file
    // name such as sitemap.xml from matching.
    EXPECT_EQ(clean.out.find("[sitemap-"), std::string::npos) << clean.out;
    EXPECT_EQ(clean.out.find("[robots-"), std::string::npos) << clean.out;
}

} // namespace

namespace {

TEST(SiteGraphCli, SitemapListsTheIndexablePagesThroughTheSafeWriter)
{
    keyloom::testing::TempFolder out;
    const std::string file = out.file("sitemap.xml");
    const auto run =
        runCli({"sitemap", "--base-url", "https://example.org/", "--output", file, fixturePath("site-graph/faults")});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string xml = keyloom::testing::readFile(file);
    // The closing tag fixes where the address ends; without it the first entry would be found at
    // the start of the site's other addresses. An index.html is listed as its folder, hence / and
    // about/.
    for (const char* listed : {"https://example.org/</loc>", "https://example.org/about/</loc>",
                               "https://example.org/deep/1.html</loc>", "https://example.org/new.html</loc>"})
        EXPECT_NE(xml.find(listed), std::string::npos) << listed;
    // noindex, blocked by robots.txt, refreshing elsewhere, naming another canonical
    for (const char* left : {"noindex.html", "deep/2.html", "old.html", "canon-chain.html", "canon-missing.html"})
        EXPECT_EQ(xml.find(left), std::string::npos) << left;
    EXPECT_LT(xml.find("about/"), xml.find("deep/1.html")); // in path order

    EXPECT_EQ(runCli({"sitemap", fixturePath("site-graph/faults")}).code, 2); // --base-url is required
    const auto unwritable = runCli({"sitemap", "--base-url", "https://example.org/", "--output",
                                    out.file("no/such/folder/sitemap.xml"), fixturePath("site-graph/clean")});
    EXPECT_EQ(unwritable.code, 1);
}

} // namespace

namespace {

// The shards' JSONL carries each page's links; merge checks them all, so three shards give the
// summary of one run, and every page's counts are those check gives it in one run.
TEST(SiteGraphCli, ShardsMergeToWhatOneRunFinds)
{
    const std::string folder = fixturePath("site-graph/faults");
    keyloom::testing::TempFolder work;
    const auto check = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"check", "--format", "jsonl", "--base-url", "https://example.org/", folder};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = runCli(args);
        // EXPECT and not ASSERT, because ASSERT returns without a value and the lambda has to
        // return a string.
        EXPECT_EQ(run.code, 0) << run.err;
        return run.out;
    };
    std::vector<std::string> shards = {"merge", "--summary", "json"};
    for (int k = 1; k <= 3; ++k)
        shards.push_back(
            work.write("shard" + std::to_string(k) + ".jsonl", check({"--shard", std::to_string(k) + "/3"})));
    const auto merged = runCli(shards);
    ASSERT_EQ(merged.code, 0) << merged.err;
    // The whole run goes through merge as well, so both sides are written by the same command and
    // can be compared byte for byte.
    const auto whole = runCli({"merge", "--summary", "json", work.write("whole.jsonl", check({}))});
    EXPECT_EQ(merged.out, whole.out);

    const json one =
        json::parse(runCli({"check", "--format", "json", "--base-url", "https://example.org/", folder}).out);
    const json summary = json::parse(merged.out);
    std::map<std::string, json> counts;
    for (const json& page : one["pages"])
        counts[page["file"]] = page["counts"];
    ASSERT_FALSE(summary["pages"].empty());
    for (const json& page : summary["pages"]) {
        const json& expected = counts[page["file"].get<std::string>()];
        EXPECT_EQ(page["errors"], expected["error"]) << page["file"];
        EXPECT_EQ(page["warnings"], expected["warning"]) << page["file"];
        EXPECT_EQ(page["notices"], expected["notice"]) << page["file"];
    }
    // A finding of the site and not of a page, so the counts above would not show it if merge
    // dropped it.
    EXPECT_NE(merged.out.find("sitemap-url-missing"), std::string::npos);
}

} // namespace

namespace {

// The summary's codes name every finding check gives the page, those of the checks across its links included,
// most severe first: in report's summary of the folder and in merge's of check's JSONL alike.
TEST(SiteGraphCli, SummaryCodesNameEveryFindingOfThePage)
{
    const std::string folder = fixturePath("site-graph/faults");
    const std::vector<std::string> site = {"--base-url", "https://example.org/", folder};
    const auto withSite = [&](std::vector<std::string> args) {
        args.insert(args.end(), site.begin(), site.end());
        return runCli(args);
    };
    std::map<std::string, std::multiset<std::string>> checked;
    std::map<std::string, int> rank; // a code's severity, greater when more severe
    const json checkedPages = json::parse(withSite({"check", "--format", "json"}).out)["pages"];
    for (const json& page : checkedPages)
        for (const json& f : page["findings"]) {
            checked[page["file"]].insert(f["code"].get<std::string>());
            // Errors rank 2, warnings 1 and notices 0. The rank is kept by code, which needs a
            // code to have the same severity on every page of the fixture.
            rank[f["code"]] = f["severity"] == "error" ? 2 : f["severity"] == "warning" ? 1 : 0;
        }
    keyloom::testing::TempFolder work;
    const std::string jsonl = work.write("whole.jsonl", withSite({"check", "--format", "jsonl"}).out);
    for (const auto& run : {withSite({"report", "--summary", "json"}), runCli({"merge", "--summary", "json", jsonl})}) {
        ASSERT_EQ(run.code, 0) << run.err;
        const json pages = json::parse(run.out)["pages"];
        // checked gains an entry with a page's first finding, so this holds as long as every page
        // of the fixture has at least one; a faultless page added there would break it.
        ASSERT_EQ(pages.size(), checked.size());
        for (const json& page : pages) {
            std::istringstream split(page["codes"].get<std::string>());
            std::vector<std::string> codes;
            for (std::string code; split >> code;)
                codes.push_back(code);
            const std::string& file = page["file"];
            // Compared as multisets: a code found three times on a page has to be named three
            // times, in any order; the order is tested below.
            EXPECT_EQ(std::multiset<std::string>(codes.begin(), codes.end()), checked[file]) << file;
            EXPECT_EQ(codes.size(), page["errors"].get<std::size_t>() + page["warnings"].get<std::size_t>() +
                                        page["notices"].get<std::size_t>())
                << file;
            // Sorted here means that no code is followed by a more severe one: ranks 2, 1, 1, 0
            // pass and 1, 2 fails. Codes of equal rank may stand in any order.
            EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end(),
                                       [&](const std::string& a, const std::string& b) { return rank[a] > rank[b]; }))
                << file << ": " << page["codes"];
        }
    }
}

TEST(SiteGraphCli, SummaryCountsEachPagesLinksAndDepth)
{
    const std::string folder = fixturePath("site-graph/faults");
    const auto run = runCli({"report", "--summary", "csv", "--base-url", "https://example.org/", folder});
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream rows(run.out);
    std::map<std::string, std::vector<std::string>> byFile;
    for (std::string line; std::getline(rows, line);) {
        std::vector<std::string> fields;
        // The split takes no notice of quotes, so a quoted title with a comma gives more fields
        // than there are columns. tail counts from the end and is not disturbed by extra fields
        // further left.
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ',');)
            fields.push_back(field);
        // getline gives no field after a final comma: "a,b," yields a and b. The empty third cell
        // is added by hand, or tail would read one column too far to the left.
        if (line.back() == ',')
            fields.emplace_back();
        byFile[fields.front()] = fields;
    }
    // Gives links in, links out, broken links and depth: in a row of 27 fields these are the
    // indexes 21 to 24, and 25 and 26 belong to readability.
    const auto tail = [&](const std::string& file) {
        const std::vector<std::string>& f = byFile.at(folder + "/" + file);
        // The graph's four columns come before readability's two.
        return f[f.size() - 6] + "," + f[f.size() - 5] + "," + f[f.size() - 4] + "," + f[f.size() - 3];
    };
    EXPECT_EQ(tail("index.html"), "1,14,3,0"); // about/ links back; missing.html, #team and logo.png are broken
    EXPECT_EQ(tail("deep/5.html"), "1,0,0,5");
    // No path from the start leads here, so the depth is left empty and is not 0, which is the
    // start page's own.
    EXPECT_EQ(tail("orphan.html"), "0,0,0,");
    EXPECT_EQ(byFile.begin()->second.size(), 27u); // the header's columns
}

} // namespace
