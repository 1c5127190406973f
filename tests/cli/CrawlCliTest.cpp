/*
 * Crawls small web servers on the local machine through the command line and checks what comes
 * back as CSV, JSONL, JSON, SARIF, link table, sitemap and messages. One fixture serves a site
 * with known faults through nginx, and its tests look up the row or finding that belongs to an
 * address; the other starts a server that misbehaves on purpose and uses the real executable, so
 * that limits and signals act on a process of its own. Output of one command is also fed to the
 * next, as a crawl's JSONL to merge or its table to rebuild. Tests skip themselves when something
 * they need is not there.
 */
#include "CliRun.h"
#include "TempFolder.h"
#include "TestWebServers.h"

#include "crawl/FolderMap.h"
#include "crawl/ServedComparison.h"
#include "site/PageWalk.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace {

using keyloom::testing::HostileTestServer;
using keyloom::testing::NginxTestSite;
using keyloom::testing::readFile;
using keyloom::testing::runCli;
using keyloom::testing::runCliProgram;
using keyloom::testing::TempFolder;
using nlohmann::json;

using Row = std::map<std::string, std::string>;

// RFC 4180 rows by their header's names.
std::vector<Row> csvRows(const std::string& text)
{
    // The list starts with one record of one empty field, so back().back() is valid from the first
    // character on. Every branch below keeps it so.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and ++i steps over the second. A field
            // written as "say ""hi""" is read as say "hi". The length check keeps a quote at the
            // very end of the text from looking past it.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                records.back().back() += text[++i];
            else if (c == '"')
                quoted = false;
            else
                records.back().back() += c;
        } else if (c == '"') {
            // From here on commas and line feeds are data, up to the closing quote; the quotes
            // themselves are not stored.
            quoted = true;
        } else if (c == ',') {
            // A comma opens the next field even when nothing follows, so "a,,b" gives three fields
            // with an empty one in the middle.
            records.back().emplace_back();
        } else if (c == '\n') {
            // The argument is a size: the new record is made with one empty field, ready for the
            // next character.
            records.emplace_back(1);
        } else {
            records.back().back() += c;
        }
    }
    // The line feed that ends the last row has already opened another record, which is dropped
    // here. Empty text is reduced to no records at all in the same way.
    if (records.back().size() == 1 && records.back().front().empty())
        records.pop_back();
    std::vector<Row> rows;
    // Record 0 is the header, so a table with a header alone, or no table, gives no rows.
    for (std::size_t r = 1; r < records.size(); ++r) {
        Row row;
        // The loop stops at the shorter of header and record. A column that a short row lacks is
        // then absent from the map, and at() on it throws instead of giving an empty text.
        for (std::size_t c = 0; c < records[0].size() && c < records[r].size(); ++c)
            row[records[0][c]] = records[r][c];
        rows.push_back(row);
    }
    return rows;
}

// Starts the nginx site anew for each test, with a temporary folder of its own, so a test can't
// see files or requests of another.
class CrawlCliTest : public ::testing::Test {
protected:
    void SetUp() override { keyloom::testing::startNginxTestSite(m_work, m_site); }
    std::string url(const std::string& path = "/") const { return m_site->url(path); }

    // The summary's rows by their url.
    std::map<std::string, Row> summaryRows(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"crawl", "--summary", "csv", url()};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto run = runCli(args);
        // This has to be an EXPECT: the ASSERT macros return without a value, which a function
        // that returns a map can't do.
        EXPECT_EQ(run.code, 0) << run.err;
        std::map<std::string, Row> rows;
        // A later row with the same address would replace the earlier one, so a count of 1 in the
        // tests means "present" and doesn't rule out duplicates.
        for (const Row& row : csvRows(run.out))
            rows[row.at("url")] = row;
        return rows;
    }

    // Members are destroyed in reverse order, so the site goes first and the folder it was started
    // in last. Keep this order.
    TempFolder m_work;
    // Empty until startNginxTestSite fills it in SetUp.
    std::optional<NginxTestSite> m_site;
};

TEST_F(CrawlCliTest, EveryFaultOfTheTestSiteIsInTheSummary)
{
    const std::map<std::string, Row> rows = summaryRows();
    struct Case {
        const char* path;
        const char* status;
        const char* redirectTo; // "" none
    };
    // A redirected page keeps the row of the address first asked for, with the status of the final
    // answer and the address it led to: /moved-301.html has 200 and /target.html. The loop never
    // reaches a final answer, so its row keeps the 302.
    const Case cases[] = {
        {"/", "200", ""},
        {"/about/", "200", ""},
        {"/moved-301.html", "200", "/target.html"},
        {"/moved-302.html", "200", "/target.html"},
        {"/moved-307.html", "200", "/target.html"},
        {"/moved-308.html", "200", "/target.html"},
        {"/chain-start.html", "200", "/target.html"},
        {"/loop-a.html", "302", "/loop-a.html"},
        {"/missing.html", "404", ""},
        {"/server-error.html", "500", ""},
        {"/noindex.html", "200", ""},
        {"/header-canonical.html", "200", ""},
        {"/big.html", "200", ""},
        {"/as-text.html", "200", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Stops here when the row is absent, since at() on the next line would throw.
        ASSERT_EQ(rows.count(url(c.path)), 1u);
        const Row& row = rows.at(url(c.path));
        EXPECT_EQ(row.at("status"), c.status);
        // The first character decides: an empty text is expected as an empty column, anything else
        // as a full address on the test site.
        EXPECT_EQ(row.at("redirect_to"), *c.redirectTo ? url(c.redirectTo) : "");
        EXPECT_FALSE(row.at("ttfb_ms").empty());
        EXPECT_FALSE(row.at("bytes").empty());
    }
    // Analysed pages carry their audit's columns; the file column names the address without --map.
    EXPECT_EQ(rows.at(url("/")).at("file"), url("/"));
    EXPECT_EQ(rows.at(url("/")).at("title"), "The crawl test site's home page, with every fault");
    // bytes must be below size for this page: it comes over the line in fewer bytes than it holds,
    // as a compressed answer does.
    EXPECT_LT(std::stoll(rows.at(url("/big.html")).at("bytes")), std::stoll(rows.at(url("/big.html")).at("size")));
    // robots.txt keeps Keyloom out of these; the other host is never fetched.
    for (const char* left : {"/private/secret.html", "/keyloom-only.html"})
        EXPECT_EQ(rows.count(url(left)), 0u) << left;
    // The top-level domain "invalid" is reserved and never resolves, so the link is safe to keep
    // in the site's pages.
    EXPECT_EQ(rows.count("https://other.invalid/"), 0u);
    if (m_site->hasSlowLocation()) {
        // 900 ms leaves a tenth of the one-second sleep as room for differences between the
        // clocks.
        EXPECT_GE(std::stod(rows.at(url("/slow.html")).at("ttfb_ms")), 900.0); // the server sleeps a second first
    }

    // Both options go into one run, so the test shows what the pair lets in, not which option
    // opens which address.
    const std::map<std::string, Row> ignoring = summaryRows({"--ignore-robots", "--user-agent", "Other/1.0"});
    EXPECT_EQ(ignoring.count(url("/private/secret.html")), 1u);
    EXPECT_EQ(ignoring.count(url("/keyloom-only.html")), 1u);
}

TEST_F(CrawlCliTest, TheOutputsAreTheFoldersOnes)
{
    const auto jsonl = runCli({"crawl", "--format", "jsonl", url()});
    ASSERT_EQ(jsonl.code, 0) << jsonl.err;
    std::size_t pages = 0;
    std::istringstream lines(jsonl.out);
    for (std::string line; std::getline(lines, line);) {
        const json record = json::parse(line);
        // The record about the site as a whole has no page summary. It must be passed over before
        // record["summary"] is read, because operator[] on a const json needs a key that exists.
        if (record.contains("siteFindings"))
            continue;
        ++pages;
        ASSERT_TRUE(record["summary"].contains("http")) << line;
        EXPECT_TRUE(record.contains("findings"));
    }
    // 14 is the number of addresses in the table of the summary test. It is a lower bound, as the
    // crawl also meets others, such as /target.html.
    EXPECT_GE(pages, 14u);

    // merge takes a crawl's JSONL as a folder's: the same pages and statuses as the crawl's own summary.
    const std::string shard = m_work.write("crawl.jsonl", jsonl.out);
    const auto merged = runCli({"merge", "--summary", "csv", shard});
    ASSERT_EQ(merged.code, 0) << merged.err;
    std::map<std::string, std::string> mergedStatus;
    for (const Row& row : csvRows(merged.out))
        mergedStatus[row.at("url")] = row.at("status");
    std::map<std::string, std::string> ownStatus;
    // The crawl's own table comes from a second crawl, so only values that stay the same between
    // two runs can be compared; ttfb_ms could not.
    for (const auto& [address, row] : summaryRows())
        ownStatus[address] = row.at("status");
    // Comparing whole maps checks both ways: merge may neither lose an address nor add one.
    EXPECT_EQ(mergedStatus, ownStatus);

    const auto sarif = runCli({"crawl", "--format", "sarif", url()});
    ASSERT_EQ(sarif.code, 0) << sarif.err;
    const json log = json::parse(sarif.out);
    EXPECT_EQ(log["version"], "2.1.0");
    EXPECT_FALSE(log["runs"][0]["results"].empty());

    const auto text = runCli({"crawl", "--fail-on", "error", url()});
    // 4 is the code for findings at or above the --fail-on severity. The crawl itself worked, so
    // the report is still written in full, as the next check shows.
    EXPECT_EQ(text.code, 4) << text.err; // the about page has no description
    EXPECT_NE(text.out.find(url("/about/") + ":"), std::string::npos);
    // The variable hides the json type for the rest of the function. json::parse on the next line
    // still compiles because the lookup of a name before :: passes over variables.
    const auto json = runCli({"crawl", "--format", "json", url()});
    EXPECT_EQ(json::parse(json.out)["schema"], "keyloom-audit-1");
}

TEST_F(CrawlCliTest, ShardsShareTheHostsAndMergeIntoTheWhole)
{
    // A second server on another port gives a second host to divide; one alone could not show that
    // the shares complete each other.
    HostileTestServer other(m_work);
    if (!other.running())
        GTEST_SKIP() << "python3 is not installed";
    const std::vector<std::string> starts = {url(), other.url()};
    std::vector<std::string> shards; // those that hold a host (both hosts may fall in one share)
    std::set<std::string> urls;
    for (std::uint32_t index = 1; index <= 2; ++index) {
        const std::string share = std::to_string(index) + "/2";
        // Depth 0 keeps a crawl to its start addresses, which the comparison of urls with starts
        // relies on. The timeout and the byte limit keep the second server from holding up the
        // run.
        const auto run = runCli({"crawl", "--timeout", "2", "--max-bytes", "65536", "--max-depth", "0", "--shard",
                                 share, "--format", "jsonl", starts[0], starts[1]});
        std::set<std::string> own;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);)
            if (const json record = json::parse(line); record.contains("summary"))
                own.insert(record["summary"]["http"]["url"].get<std::string>());
        for (const std::string& start : starts) {
            const bool held =
                keyloom::site::Shard{index, 2}.holds(start.substr(std::string("http://").size(), start.size() - 8));
            // The crawl must agree with Shard::holds in both directions: a held address is there,
            // one that isn't held is left out.
            EXPECT_EQ(own.count(start), held ? 1u : 0u) << share << " " << start;
        }
        urls.insert(own.begin(), own.end());
        // A share without a host has no page records to give, so it isn't handed to merge.
        if (!own.empty())
            shards.push_back(m_work.write("shard" + std::to_string(index) + ".jsonl", run.out));
    }
    EXPECT_EQ(urls, (std::set<std::string>(starts.begin(), starts.end()))); // each start address in one shard
    std::vector<std::string> args = {"merge", "--summary", "csv"};
    args.insert(args.end(), shards.begin(), shards.end());
    const auto merged = runCli(args);
    ASSERT_EQ(merged.code, 0) << merged.err;
    std::set<std::string> mergedUrls;
    for (const Row& row : csvRows(merged.out))
        mergedUrls.insert(row.at("url"));
    // merge must give back the addresses of the shares together, with none lost between the files.
    EXPECT_EQ(mergedUrls, urls);
}

TEST_F(CrawlCliTest, LinksOnACrawlGiveWhatEachTargetAnswered)
{
    const auto run = runCli({"links", url()});
    ASSERT_EQ(run.code, 0) << run.err;
    std::map<std::string, Row> fromHome;
    // The home page is where the links of the table below stand. Rows are kept by target, so one
    // row remains for each address it points to.
    for (const Row& row : csvRows(run.out))
        if (row.at("from") == url())
            fromHome[row.at("to")] = row;
    struct Case {
        std::string to;
        const char* kind;
        const char* scope;
        const char* status;
    };
    // The status column is coarser than HTTP: both 404 and 500 count as missing, and a redirect is
    // named as such although its target answers. It stays empty where nothing was fetched, because
    // of robots.txt or because the host is another one.
    const Case cases[] = {
        {url("/about/"), "link", "internal", "ok"},
        {url("/missing.html"), "link", "internal", "missing"},
        {url("/server-error.html"), "link", "internal", "missing"},
        {url("/moved-301.html"), "link", "internal", "redirect"},
        {url("/private/secret.html"), "link", "internal", ""}, // robots.txt: not fetched
        {url("/logo-missing.png"), "asset", "internal", "missing"},
        {url("/style.css"), "asset", "internal", "ok"},
        {"https://other.invalid/", "link", "external", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Without this stop, at() would throw for an absent target and the remaining cases would
        // not be reached.
        ASSERT_EQ(fromHome.count(c.to), 1u);
        EXPECT_EQ(fromHome.at(c.to).at("kind"), c.kind);
        EXPECT_EQ(fromHome.at(c.to).at("scope"), c.scope);
        EXPECT_EQ(fromHome.at(c.to).at("status"), c.status);
    }
}

TEST_F(CrawlCliTest, ASitemapOfACrawlListsThePagesThatMayBeIndexed)
{
    const auto run = runCli({"sitemap", url()});
    ASSERT_EQ(run.code, 0) << run.err;
    std::set<std::string> listed;
    // The opening tag is 5 characters long, so the address starts at at + 5 and its length is the
    // position of the closing tag less at + 5. With the tag at 10 and the closing one at 40, that
    // is 25 characters from 15.
    for (std::size_t at = run.out.find("<loc>"); at != std::string::npos; at = run.out.find("<loc>", at + 1))
        listed.insert(run.out.substr(at + 5, run.out.find("</loc>", at) - at - 5));
    // /target.html belongs in the list while /moved-301.html, which leads to it, does not: a
    // sitemap names the final address.
    for (const char* path : {"/", "/about/", "/target.html", "/big.html"})
        EXPECT_EQ(listed.count(url(path)), 1u) << path;
    // These are left out for different reasons: an error status, a redirect, a loop, a robots.txt
    // rule, and an address that is no page.
    for (const char* path : {"/missing.html", "/server-error.html", "/moved-301.html", "/loop-a.html",
                             "/private/secret.html", "/picture.png"})
        EXPECT_EQ(listed.count(url(path)), 0u) << path;
    // Pages of a crawl bring their address along, files on disk don't. The missing option is
    // therefore wrong usage, code 2, and not a failed read.
    EXPECT_EQ(runCli({"sitemap", keyloom::testing::fixturePath("crawl/site")}).code, 2); // a folder needs --base-url
}

TEST_F(CrawlCliTest, RebuildTakesTheCrawlsTableAndLeavesOutTheAddresses)
{
    const auto crawl = runCli({"crawl", "--summary", "csv", url()});
    ASSERT_EQ(crawl.code, 0) << crawl.err;
    // The row of the about page names its file, as --map would have it.
    TempFolder folder;
    const std::string file =
        folder.write("about.html", readFile(keyloom::testing::fixturePath("crawl/site/about/index.html")));
    std::string table = crawl.out;
    // The line feed before the address and the comma behind it hold the match to a whole first
    // field, so the same address further along in some row is not taken.
    const std::size_t row = table.find("\n" + url("/about/") + ",");
    ASSERT_NE(row, std::string::npos);
    // row + 1 leaves the line feed in place, and only the address itself is exchanged for the
    // path.
    table.replace(row + 1, url("/about/").size(), file);
    const auto rebuilt = runCli({"rebuild", "--from-csv", folder.write("crawl.csv", table), "--dry-run"});
    EXPECT_EQ(rebuilt.code, 0) << rebuilt.err;
    // The output must begin with the mapped file, so no other row of the table may come before it.
    EXPECT_EQ(rebuilt.out.rfind(file + ": ", 0), 0u) << rebuilt.out;
    // Rows that still name an address are told to the user and passed over. They don't fail the
    // rebuild, which ended with 0 above.
    EXPECT_NE(rebuilt.err.find(url("/missing.html") + " is an address, not a file: left out"), std::string::npos)
        << rebuilt.err;
}

TEST_F(CrawlCliTest, BadUsageIsRefused)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The addresses point to port 1, but the code must be 2: the arguments are refused before
    // anything is fetched, as a failed connection would give 1. The user agent with a line break
    // would otherwise add a header line of its own to the requests.
    const Case cases[] = {
        {{"crawl"}, "name at least one URL"},
        {{"crawl", "--rule", "no-such-check=off", "http://127.0.0.1:1/"}, "--rule"},
        {{"crawl", "--shard", "3/2", "http://127.0.0.1:1/"}, "K/N"},
        {{"crawl", "--concurrency", "0", "http://127.0.0.1:1/"}, "--concurrency"},
        {{"crawl", "--user-agent", "Keyloom\r\nX-Added: 1", "http://127.0.0.1:1/"}, "--user-agent"},
        {{"crawl", "--keywords", "x", "http://127.0.0.1:1/"}, "--prefs and --encoding"},
    };
    for (const Case& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.code, 2) << c.args.back();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    const auto notHttp = runCli({"crawl", "ftp://127.0.0.1/"});
    EXPECT_NE(notHttp.err.find("not an http or https address"), std::string::npos) << notHttp.err;
    // The port was free a moment ago, so nobody is expected to listen there and the connection
    // fails. The call is well formed, which makes the code 1 and not 2.
    const auto refused = runCli(
        {"crawl", "--ignore-robots", "http://127.0.0.1:" + std::to_string(keyloom::testing::freeLoopbackPort()) + "/"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("keyloom-cli: crawl: http://127.0.0.1:"), std::string::npos) << refused.err;
}

TEST_F(CrawlCliTest, MappedPagesNameTheirFiles)
{
    std::string error;
    // A trial mapping that can't be parsed means the feature isn't there, so the test is skipped
    // and not failed.
    if (!keyloom::crawl::parseFolderMapping("http://127.0.0.1/=/tmp", error))
        GTEST_SKIP() << "the address-to-folder map is not in yet: " << error;
    const std::string folder = keyloom::testing::fixturePath("crawl/site");
    const std::map<std::string, Row> rows = summaryRows({"--map", url() + "=" + folder});
    // An address that ends in a slash is mapped to the index.html of that folder.
    EXPECT_EQ(rows.at(url("/about/")).at("file"), folder + "/about/index.html");
    EXPECT_EQ(rows.at(url("/missing.html")).at("file"), url("/missing.html")); // no file makes it
}

// Under --map, each fault of the test site is found on the page it is about, which
// is named by its file when one makes it; what the message must name shows the
// finding points at the right status or address.
TEST_F(CrawlCliTest, EveryFaultIsFoundOnItsFileWithItsStatus)
{
    const std::string folder = keyloom::testing::fixturePath("crawl/site");
    // The mapping is written as address=folder, and the start address is given again by itself,
    // since --map names no page to crawl.
    const auto run = runCli({"crawl", "--format", "jsonl", "--map", url() + "=" + folder, url()});
    ASSERT_EQ(run.code, 0) << run.err;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> found; // name: code, message
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const json record = json::parse(line);
        // The record for the whole site carries no file and is passed over.
        if (record.contains("file"))
            for (const json& finding : record["findings"])
                found[record["file"]].emplace_back(finding["code"], finding["message"]);
    }
    struct Case {
        std::string page; // its file, or its address when no file makes it
        const char* code;
        std::string names; // what the message must hold
    };
    const std::string file = folder + "/";
    // Pages are named in two ways: by file where the folder holds one, and by address for
    // redirects and error answers, which no file makes. The home page appears three times, twice
    // with link-broken, so the code alone would not tell its findings apart. Broken links are
    // quoted as the page writes them, redirect targets as full addresses.
    const Case cases[] = {
        {file + "index.html", "link-broken", "\"missing.html\" answered 404"},
        {file + "index.html", "link-broken", "\"server-error.html\" answered 500"},
        {file + "index.html", "asset-missing", "\"/logo-missing.png\" answered 404"},
        {url("/moved-301.html"), "redirect-permanent", "(301) to \"" + url("/target.html") + "\""},
        {url("/moved-302.html"), "redirect-temporary", "(302) to \"" + url("/target.html") + "\""},
        {url("/moved-307.html"), "redirect-temporary", "(307) to \"" + url("/target.html") + "\""},
        {url("/moved-308.html"), "redirect-permanent", "(308) to \"" + url("/target.html") + "\""},
        {url("/chain-start.html"), "redirect-chain", "\"" + url("/chain-middle.html") + "\""},
        {url("/loop-a.html"), "redirect-loop", "\"" + url("/loop-a.html") + "\""},
        {url("/missing.html"), "http-client-error", "404 (Not Found)"},
        {url("/server-error.html"), "http-server-error", "500 (Internal Server Error)"},
        {file + "noindex.html", "x-robots-noindex", "X-Robots-Tag"},
        {file + "header-canonical.html", "canonical-header", "\"" + url("/target.html") + "\""},
        {file + "as-text.html", "content-type-wrong", "\"text/plain\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page + " " + c.code);
        const auto page = found.find(c.page);
        ASSERT_NE(page, found.end());
        // Code and text must be in the same finding; a match of the code in one and the text in
        // another doesn't count.
        EXPECT_TRUE(std::any_of(page->second.begin(), page->second.end(), [&](const auto& finding) {
            return finding.first == c.code && finding.second.find(c.names) != std::string::npos;
        })) << ::testing::PrintToString(page->second);
    }
    if (m_site->hasSlowLocation()) { // no file makes the slow page: the server writes it
        // operator[] adds an empty list for an address that wasn't found, so the check below fails
        // instead of throwing.
        const auto& slow = found[url("/slow.html")];
        EXPECT_TRUE(std::any_of(slow.begin(), slow.end(), [](const auto& f) { return f.first == "response-slow"; }));
    }
}

// A threshold given with --rule reaches the HTTP checks as it reaches a page's own.
TEST_F(CrawlCliTest, APageBytesRuleSetsWhatIsTooHeavy)
{
    // Crawls the site with the extra options and gathers the codes of all its findings into one
    // set, whichever page they belong to.
    const auto codesWith = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"crawl", "--format", "jsonl"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(url());
        const auto run = runCli(args);
        EXPECT_EQ(run.code, 0) << run.err;
        std::set<std::string> codes;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            const json record = json::parse(line);
            // Records without findings are passed over, because operator[] on a const json must
            // not be given an absent key.
            if (record.contains("findings"))
                for (const json& finding : record["findings"])
                    codes.insert(finding["code"].get<std::string>());
        }
        return codes;
    };
    // The two runs differ in the rule alone. A finding that appears only with the limit of 100
    // bytes must come from that limit.
    EXPECT_FALSE(codesWith({}).contains("page-too-heavy"));
    EXPECT_TRUE(codesWith({"--rule", "page-bytes=100"}).contains("page-too-heavy"));
}

// --rule reaches the HTTP checks and the link checks of a crawl as it reaches a
// folder's: each finding carries the severity the rules give it, or is gone.
TEST_F(CrawlCliTest, RulesGiveTheHttpFindingsTheirSeverity)
{
    // The three rules cover the three outcomes: an HTTP finding made milder, one switched off, and
    // a link finding given another severity.
    const auto run = runCli({"crawl", "--format", "jsonl", "--rule", "http-client-error=notice", "--rule",
                             "content-type-wrong=off", "--rule", "link-broken=warning", url()});
    ASSERT_EQ(run.code, 0) << run.err;
    // The severities are kept as a set, so comparing with a set of one demands that all findings
    // of that code on the page agree.
    std::map<std::pair<std::string, std::string>, std::set<std::string>> severities; // (page, code): severities
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const json record = json::parse(line);
        if (record.contains("file"))
            for (const json& finding : record["findings"])
                severities[{record["file"], finding["code"]}].insert(finding["severity"].get<std::string>());
    }
    using Key = std::pair<std::string, std::string>;
    EXPECT_EQ(severities[Key(url("/missing.html"), "http-client-error")], std::set<std::string>{"notice"});
    // No rule names this code, so it must keep its error severity; the rules may not spill over to
    // other checks.
    EXPECT_EQ(severities[Key(url("/server-error.html"), "http-server-error")], std::set<std::string>{"error"});
    // The home page links to both a 404 and a 500, so the rule has to reach more than one finding.
    EXPECT_EQ(severities[Key(url("/"), "link-broken")], std::set<std::string>{"warning"});
    // count is used because operator[] would create the entry whose absence is being checked.
    EXPECT_EQ(severities.count(Key(url("/as-text.html"), "content-type-wrong")), 0u);
}

TEST(CrawlTlsTest, CertificatesAreVerifiedUnlessInsecureIsGiven)
{
    TempFolder work;
    std::optional<NginxTestSite> site;
    // A fatal failure inside a helper returns from the helper only, so the macro is needed to stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(keyloom::testing::startNginxTestSite(work, site, true));
    // A skip inside the helper also returns from the helper only. Without this check the test
    // would go on and use a site that was never filled in.
    if (IsSkipped())
        return;
    const auto verified = runCli({"crawl", "--summary", "csv", site->url()});
    EXPECT_EQ(verified.code, 1);
    // The failure shows first at robots.txt, which is read before any page of the host.
    EXPECT_NE(verified.err.find("keyloom-cli: crawl: " + site->url("/robots.txt") + " could not be read"),
              std::string::npos)
        << verified.err;
    EXPECT_TRUE(csvRows(verified.out).empty()); // nothing is fetched from a host whose robots.txt cannot be read
    // The same site must now answer, which shows that the certificate was what stopped the first
    // run.
    const auto insecure = runCli({"crawl", "--insecure", "--summary", "csv", site->url()});
    EXPECT_EQ(insecure.code, 0) << insecure.err;
    std::map<std::string, Row> rows;
    for (const Row& row : csvRows(insecure.out))
        rows[row.at("url")] = row;
    EXPECT_EQ(rows.at(site->url("/about/")).at("status"), "200");
}

TEST_F(CrawlCliTest, AStaleDeployIsFoundByComparingWithTheFolder)
{
    std::string error;
    std::vector<keyloom::crawl::HeadTagValue> served(1), inFile(1);
    served[0].name = inFile[0].name = "title";
    served[0].value = "a";
    inFile[0].value = "b";
    // The trial compares the titles "a" and "b", which must give a difference. An empty result
    // means the comparison isn't there, and the test is skipped.
    if (!keyloom::crawl::parseFolderMapping("http://127.0.0.1/=/tmp", error) ||
        keyloom::crawl::compareHeadTags(served, inFile).empty())
        GTEST_SKIP() << "the address-to-folder map or the head-tag comparison is not in yet";
    // The folder's about page has a newer title than the one served.
    TempFolder folder;
    // The subfolder is made first, so that about/index.html has a place to be written to.
    std::filesystem::create_directories(folder.path() / "about");
    std::string about = readFile(keyloom::testing::fixturePath("crawl/site/about/index.html"));
    const std::string title = "About the crawl test site and the people behind it";
    // If the page's title changed, find would give npos and replace would throw, so the test can't
    // go on with an unaltered copy.
    about.replace(about.find(title), title.size(), "About the people behind the crawl test site, renamed");
    folder.write("about/index.html", about);
    // The home page is copied unchanged and serves as the control: the last check demands no
    // difference for it.
    folder.write("index.html", readFile(keyloom::testing::fixturePath("crawl/site/index.html")));
    const auto run = runCli({"crawl", "--format", "json", "--compare", folder.path().string(), url()});
    std::map<std::string, std::set<std::string>> codes;
    const json report = json::parse(run.out); // kept: a loop over a temporary's member would dangle
    for (const json& page : report["pages"])
        for (const json& finding : page["findings"])
            codes[page["file"].get<std::string>()].insert(finding["code"].get<std::string>());
    // Without --map the pages go by their address, even though --compare names a folder.
    EXPECT_EQ(codes[url("/about/")].count("served-differs-from-file"), 1u);
    EXPECT_EQ(codes[url("/")].count("served-differs-from-file"), 0u);
}

// The hostile server on 127.0.0.1, started for each test and stopped after it.
class CrawlHostileTest : public ::testing::Test {
protected:
    // no_proxy keeps a proxy set in the environment from taking the requests to 127.0.0.1. The
    // server is a member, so it was already constructed when SetUp runs. Python is checked first,
    // so that its absence is a skip and only a server that failed to start is a failure.
    void SetUp() override
    {
        ::setenv("no_proxy", "127.0.0.1", 1);
        if (!HostileTestServer::python())
            GTEST_SKIP() << "python3 is not installed";
        ASSERT_TRUE(server.running());
    }

    // The server is built from the folder, so the folder must be declared first; it is then also
    // destroyed last.
    TempFolder work;
    HostileTestServer server{work};
};

// The hostile server's faults each end with a message (never a hang), and the crawl goes on.
TEST_F(CrawlHostileTest, EachFaultEndsWithAMessage)
{
    const auto run =
        runCliProgram({"crawl", "--timeout", "3", "--max-bytes", "1048576", "--summary", "csv", server.url()});
    EXPECT_TRUE(run.exited());
    // One unreadable page makes the code 1, yet the table below must still be complete: the code
    // speaks for the whole crawl and doesn't mean it stopped.
    EXPECT_EQ(run.code, 1); // pages could not be read whole
    struct Case {
        const char* path;
        const char* message;
    };
    // The first three depend on the options above: 3 seconds end the response that never finishes,
    // and 1048576 bytes, 1 MiB, is the limit the next two messages have to name.
    const Case cases[] = {
        {"/endless", "Timeout"},
        {"/bomb", "larger than 1048576 bytes"},
        {"/huge", "larger than 1048576 bytes"},
        {"/cut", "partial"},
        {"/bad-charset", "the character set \"x-no-such-charset\" the server names is unknown"},
        {"/to-file", "the redirect to \"file:///etc/passwd\" leads to no http or https address"},
    };
    for (const Case& c : cases) {
        const std::string line = "keyloom-cli: crawl: " + server.url(c.path) + ": ";
        const std::size_t at = run.err.find(line);
        ASSERT_NE(at, std::string::npos) << c.path << "\n" << run.err;
        // The text is cut from the address to the end of its line, so the message must stand on
        // the line of the page it is about and can't be borrowed from another.
        EXPECT_NE(run.err.substr(at, run.err.find('\n', at) - at).find(c.message), std::string::npos) << c.path << "\n"
                                                                                                      << run.err;
    }
    std::map<std::string, Row> rows;
    for (const Row& row : csvRows(run.out))
        rows[row.at("url")] = row;
    EXPECT_EQ(rows.at(server.url("/loop-a")).at("status"), "302");
    EXPECT_EQ(rows.at(server.url("/loop-a")).at("redirect_to"), server.url("/loop-a"));
    // The status arrived before the body ran into the timeout, so the row keeps the 200 although
    // the page could not be read whole.
    EXPECT_EQ(rows.at(server.url("/endless")).at("status"), "200");
    // An unknown charset is reported, but the page is still analysed and its title read.
    EXPECT_EQ(rows.at(server.url("/bad-charset")).at("title"), "A page in a charset nobody knows");
}

TEST_F(CrawlHostileTest, InterruptEndsTheCrawlWithWhatWasFoundAndTheStateGoesOn)
{
    const std::string state = work.file("crawl.state");
    // One request at a time means that nothing else is fetched while the endless response runs.
    // The timeout of 600 seconds keeps it from ending by itself before the signal comes.
    auto program = keyloom::testing::startCliProgram(
        {"crawl", "--concurrency", "1", "--timeout", "600", "--state", state, "--summary", "csv", server.url()});
    // The endless response is the first link: once it is asked for, the crawl is waiting on it.
    for (int i = 0; i < 400 && !server.wasAsked("/endless"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The wait gives up after 400 steps of 50 ms, 20 seconds in all. A signal sent before this
    // request could stop the crawl with nothing found.
    ASSERT_TRUE(server.wasAsked("/endless"));
    program.sendSignal(SIGINT);
    const auto stopped = program.finish();
    // The program must catch the signal and end by itself; if the signal killed it, neither the
    // table nor the state could be relied on.
    ASSERT_TRUE(stopped.exited()) << stopped.signal;
    EXPECT_EQ(stopped.code, 1);
    EXPECT_NE(stopped.err.find("stopped after 1 pages"), std::string::npos) << stopped.err;
    EXPECT_NE(stopped.out.find(server.url("/")), std::string::npos); // the start page was found
    const json saved = json::parse(readFile(state));
    std::set<std::string> frontier;
    for (const json& fetch : saved["frontier"])
        frontier.insert(fetch["address"].get<std::string>());
    // The interrupted fetch must be back among the addresses still to do, or the next run would
    // miss it.
    EXPECT_EQ(frontier.count(server.url("/endless")), 1u);
    // The list must hold the start page and nothing else, so the address that was cut off may not
    // count as done.
    EXPECT_EQ(saved["done"], json::array({server.url("/")}));

    // The second run goes on from there: the start page is not fetched again.
    const auto resumed = runCliProgram(
        {"crawl", "--timeout", "2", "--max-bytes", "1048576", "--state", state, "--summary", "csv", server.url()});
    // The limits are short this time, so the endless response ends by timeout and the crawl can
    // finish. The code isn't compared here, only that the program ended by itself.
    EXPECT_TRUE(resumed.exited());
    std::set<std::string> urls;
    for (const Row& row : csvRows(resumed.out))
        urls.insert(row.at("url"));
    // The table of a resumed run holds what this run fetched, so a page done before is absent from
    // it.
    EXPECT_EQ(urls.count(server.url("/")), 0u);
    EXPECT_EQ(urls.count(server.url("/loop-a")), 1u);
    // Once the crawl is through, nothing may be left to do, the addresses that failed included.
    EXPECT_TRUE(json::parse(readFile(state))["frontier"].empty());
}

} // namespace
