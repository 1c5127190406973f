/*
 * Small pages are written to a temporary folder and put through the real page scan, so that the
 * title in a summary is the one the page's audit found. The summaries then go to checkAcrossPages,
 * whose findings must agree with those titles. A further test runs the same scan with the audit
 * turned off and checks that output is still rendered.
 */
#include "site/PageScan.h"
#include "site/SiteChecks.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace keyloom::site {
namespace {

// Writes and scans the pages in the order given, so a caller can index the result by position;
// that position is also the page's sequence. The read check is not a fatal one because fatal
// assertions need a function that returns void.
std::vector<PageSummary> scanned(const testing::TempFolder& folder,
                                 const std::vector<std::pair<std::string, std::string>>& pages)
{
    std::vector<PageSummary> summaries;
    const ScanSetup setup;
    for (const auto& [name, bytes] : pages) {
        const PageResult result = scanOnePage({folder.write(name, bytes), name}, summaries.size(), setup, nullptr);
        EXPECT_TRUE(result.read) << name;
        summaries.push_back(result.summary);
    }
    return summaries;
}

// Returns the first finding with the code, or null when there is none. The pointer goes into the
// caller's vector, so the vector must outlive it; a temporary will do only for a comparison with
// null in the same expression.
const SiteFinding* findingOf(const std::vector<SiteFinding>& findings, std::string_view code)
{
    for (const SiteFinding& finding : findings)
        if (finding.code == code)
            return &finding;
    return nullptr;
}

// A title the page's audit finds is the title the cross-page checks compare:
// an opening tag broken over two lines, references, an SVG icon's title.
TEST(SiteTitles, TheChecksAcrossPagesReadTheTitleTheAuditReads)
{
    const testing::TempFolder folder;
    const std::vector<PageSummary> pages =
        scanned(folder, {
                            {"broken-tag.html", "<html><head><TITLE\n>Users and Groups</TITLE\n></head><body>x</body>"},
                            {"same.html", "<html><head><title>users and groups</title></head><body>x</body>"},
                            {"ampersand-1.html", "<head><title>Tea &amp; Cake</title></head><body>y</body>"},
                            {"ampersand-2.html", "<head><title>Tea &#38; Cake</title></head><body>y</body>"},
                            {"icon-only.html", "<body><svg><title>Icon</title></svg>z</body>"},
                        });
    for (const PageSummary& page : pages) {
        // A title inside an SVG names the drawing, so this page counts as having none.
        const bool hasTitle = page.file != folder.file("icon-only.html");
        EXPECT_EQ(page.title.empty(), !hasTitle) << page.file;
        // Characters and bytes are equal in number because these titles are plain ASCII. The count
        // is of the decoded text: "Tea & Cake" has 10, not the 14 of its source with "&amp;".
        EXPECT_EQ(page.titleChars, static_cast<std::int64_t>(page.title.size())) << page.file;
    }
    EXPECT_EQ(pages[0].title, "Users and Groups");
    EXPECT_EQ(pages[2].title, "Tea & Cake");

    const std::vector<SiteFinding> findings = checkAcrossPages(pages);
    const SiteFinding* missing = findingOf(findings, "site-missing-title");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->pages, std::vector<std::string>{folder.file("icon-only.html")});
    const SiteFinding* duplicate = findingOf(findings, "site-duplicate-title");
    ASSERT_NE(duplicate, nullptr);
    // The two sources spell the ampersand differently, so they are exact duplicates only after
    // decoding. As their titles are then the same, they form no near group.
    EXPECT_EQ(duplicate->pages,
              (std::vector<std::string>{folder.file("ampersand-1.html"), folder.file("ampersand-2.html")}));
    const SiteFinding* near = findingOf(findings, "site-near-duplicate-title");
    ASSERT_NE(near, nullptr);
    // These two titles differ in case alone, which makes them near duplicates and not exact ones.
    EXPECT_EQ(near->pages, (std::vector<std::string>{folder.file("broken-tag.html"), folder.file("same.html")}));
}

// Real pages whose TITLE tag ends on the next line: their audit finds the
// title, so the checks across pages must not call it missing.
TEST(SiteTitles, RegressionPagesWithATitleTagOverTwoLines)
{
    const std::filesystem::path corpus = std::filesystem::path(KEYLOOM_SOURCE_DIR) / "../shared/regression/pages";
    // The corpus lies outside the source folder and may be absent, in which case the test is
    // skipped and does not fail.
    if (!std::filesystem::is_directory(corpus))
        GTEST_SKIP() << "no regression corpus beside the source";
    std::vector<PageSummary> pages;
    const ScanSetup setup;
    for (const char* name : {"p10.html", "p13.html", "p14.html", "p37.html"}) {
        const PageResult result = scanOnePage({(corpus / name).string(), name}, pages.size(), setup, nullptr);
        // A page that cannot be read ends the test here, since the title checks below would only
        // repeat that failure.
        ASSERT_TRUE(result.read) << name;
        // The audit's title and the summary's are checked apart, so a failure tells whether the
        // title was not found or was lost on its way to the summary.
        EXPECT_TRUE(result.audit.title.has_value()) << name;
        EXPECT_FALSE(result.summary.title.empty()) << name;
        pages.push_back(result.summary);
    }
    EXPECT_EQ(findingOf(checkAcrossPages(pages), "site-missing-title"), nullptr);
}

} // namespace
} // namespace keyloom::site

namespace keyloom::site {
namespace {

// Output that shows nothing of an audit has the page scanned without one; the
// standard rules audit a page whose setup asks for no audit otherwise.
TEST(SiteScan, APageIsAuditedUnlessTheOutputNeedsNoAudit)
{
    const testing::TempFolder folder;
    // With no title and an image without alternative text, the page gives the standard rules
    // something to find.
    const std::string path = folder.write("p.html", "<html><head></head><body><img src=a.png></body></html>");
    const ScanSetup setup;
    const PageResult audited = scanOnePage({path, "p.html"}, 0, setup, nullptr);
    EXPECT_FALSE(audited.audit.findings.empty());
    EXPECT_GT(audited.summary.errors + audited.summary.warnings + audited.summary.notices, 0);
    std::size_t rendered = 0;
    // The same page and setup are used again; only the renderer and the last argument differ. The
    // renderer reads the word count, which shows that the page's words are there without an audit.
    const PageResult plain = scanOnePage(
        {path, "p.html"}, 0, setup,
        [&](const ScannedPage& page) {
            ++rendered;
            return std::to_string(page.page.words.wordCount());
        },
        AuditWithout::None);
    EXPECT_TRUE(plain.read);
    EXPECT_TRUE(plain.audit.findings.empty());
    EXPECT_EQ(plain.summary.errors + plain.summary.warnings + plain.summary.notices, 0);
    // Leaving out the audit must not leave out the rendering, nor run it twice.
    EXPECT_EQ(rendered, 1u);
    // The size comes from the file's bytes, so it is the same either way.
    EXPECT_EQ(plain.summary.size, audited.summary.size);
}

} // namespace
} // namespace keyloom::site
