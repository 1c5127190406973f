// A page opened from the Open Folder table: the editor's caret or selection at
// the place asked for, and the site's findings kept with the page's audits
// until another page is loaded.

#include "AppFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace keyloom::testing {
namespace {

const std::string kPage = "<html><head><title>Links</title></head>\n<body><a href=\"gone.html\">x</a></body></html>";
// The first line with its line end takes 40 bytes and the address starts 15 bytes into the second
// line, so this is 55.
const std::size_t kGoneAt = kPage.find("gone.html");

bool hasCode(const audit::AuditResult& result, std::string_view code)
{
    return std::any_of(result.findings.begin(), result.findings.end(),
                       [&](const audit::Finding& f) { return f.code == code; });
}

audit::Finding brokenLink()
{
    return {"link-broken", audit::Severity::Error, "The link leads nowhere", kGoneAt, 2, 16, "Correct it."};
}

// A place is an offset with the text expected there. The text is selected only when the page holds
// it at that offset; otherwise the length is 0 and the caret goes to the offset, held between 0
// and the page's size.
TEST(ListedPage, SelectsThePlaceWhereThePageHoldsItsText)
{
    // Signed, since one case asks for an offset before the page.
    const std::int64_t size = static_cast<std::int64_t>(kPage.size());
    struct Case {
        const char* name;
        std::int64_t offset;
        std::string text;
        std::int64_t start, length;
    } const cases[] = {
        {"the link's address", static_cast<std::int64_t>(kGoneAt), "gone.html", static_cast<std::int64_t>(kGoneAt), 9},
        {"other bytes there (the file changed): the caret only", 3, "gone.html", 3, 0},
        {"no text: the caret", static_cast<std::int64_t>(kGoneAt), "", static_cast<std::int64_t>(kGoneAt), 0},
        {"beyond the page: its end", size + 40, "gone.html", size, 0},
        {"before the page: its start", -5, "gone.html", 0, 0},
    };
    for (const Case& c : cases) {
        // A program of its own for each case, so no selection carries over from the case before.
        AppFixture fixture;
        const std::string path = fixture.folder.write("links.html", kPage);
        // No case expects -1, so a load that leaves the editor's selection alone fails here.
        fixture.editor.selectionStart = fixture.editor.selectionLength = -1;
        fixture.run([&](shell::Commands& commands) {
            commands.pages.loadListedPage(shell::ListedPage{path, shell::ListedPage::Place{c.offset, c.text}, {}});
        });
        EXPECT_EQ(fixture.app->currentFileName(), path) << c.name;
        EXPECT_EQ(fixture.editor.selectionStart, c.start) << c.name;
        EXPECT_EQ(fixture.editor.selectionLength, c.length) << c.name;
    }
}

TEST(ListedPage, SiteFindingsStayWithThePageUntilAnotherIsLoaded)
{
    AppFixture fixture;
    const std::string path = fixture.folder.write("links.html", kPage);
    // Loading leaves the audit for later, so auditPendingPage has to run before the findings can
    // be read.
    fixture.run([&](shell::Commands& c) { c.pages.loadListedPage(shell::ListedPage{path, {}, {brokenLink()}}); });
    fixture.run([](shell::Commands& c) { c.pages.auditPendingPage(); });
    const audit::AuditResult& audit = fixture.app->audit();
    ASSERT_TRUE(hasCode(audit, "link-broken"));
    // The site's finding takes its place by offset among the page's own findings instead of being
    // added at the end.
    EXPECT_TRUE(std::is_sorted(audit.findings.begin(), audit.findings.end(),
                               [](const audit::Finding& a, const audit::Finding& b) { return a.offset < b.offset; }));
    EXPECT_GE(audit.count(audit::Severity::Error), 1U);
    // Its place is selected as a page finding's is.
    const auto at = std::find_if(audit.findings.begin(), audit.findings.end(),
                                 [](const audit::Finding& f) { return f.code == "link-broken"; });
    // showFinding takes an index into the sorted findings. The assertion on hasCode above
    // guarantees that the search found one, so the index is in range.
    const auto index = static_cast<std::size_t>(at - audit.findings.begin());
    fixture.run([index](shell::Commands& c) { c.pages.showFinding(index); });
    EXPECT_EQ(fixture.editor.selectionStart, static_cast<std::int64_t>(kGoneAt));

    // Audited again (a focus keyphrase, a rescan, the same file read again): still there.
    fixture.run([](shell::Commands& c) { c.pages.setFocusKeyphrase("links"); });
    EXPECT_TRUE(hasCode(fixture.app->audit(), "link-broken"));
    // A rescan leaves its audit pending, as a load does, so each one is followed by
    // auditPendingPage; setFocusKeyphrase audits at once and needs no such call.
    fixture.run([](shell::Commands& c) { c.pages.rescanPage(); });
    fixture.run([](shell::Commands& c) { c.pages.auditPendingPage(); });
    EXPECT_TRUE(hasCode(fixture.app->audit(), "link-broken"));
    fixture.run([](shell::Commands& c) { c.pages.reopenWithEncoding("windows-1252"); });
    fixture.run([](shell::Commands& c) { c.pages.auditPendingPage(); });
    EXPECT_TRUE(hasCode(fixture.app->audit(), "link-broken"));

    // Another page, or a new one: gone.
    fixture.load("other.html", kPage);
    // The audit is made first, so that the missing finding is a result of an audit of the new page
    // and not of one still pending.
    fixture.run([](shell::Commands& c) { c.pages.auditPendingPage(); });
    EXPECT_FALSE(hasCode(fixture.app->audit(), "link-broken"));
    fixture.run([&](shell::Commands& c) { c.pages.loadListedPage(shell::ListedPage{path, {}, {brokenLink()}}); });
    fixture.run([](shell::Commands& c) { c.pages.newPage(); });
    EXPECT_FALSE(hasCode(fixture.app->audit(), "link-broken"));
}

} // namespace
} // namespace keyloom::testing
