/*
 * Checks that a page's text report made before all findings are known can take in later ones and
 * read exactly as if it had been made with them all. The expected text comes from madeWithAll,
 * which sorts both sets together and formats them with auditText. The tested text comes from a
 * PageTextReport, built from the finished text and the same AuditResult, whose appendWith merges
 * the later findings.
 */
#include "audit/AuditFormats.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace keyloom::audit;

namespace {

// What the report is when every finding is known when it is made: added findings are sorted in
// with the page's own by offset; with none, the page's stay as they came.
std::string madeWithAll(const std::string& file, AuditResult result, const std::vector<Finding>& more)
{
    // No sorting here: the page's own list may be out of order, as "late" below (offset 90 after
    // 400) is, and keeps that order when nothing is added.
    if (more.empty())
        return auditText(file, result);
    result.findings.insert(result.findings.end(), more.begin(), more.end());
    // Stable, so at equal offsets the page's own come first: at 400 img-alt, same-start, then the
    // added link-broken.
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    return auditText(file, result);
}

TEST(PageTextReport, MergesLaterFindingsAsAReportMadeWithThemAll)
{
    const std::string file = "docs/caf\xC3\xA9 page.html";
    AuditResult page;
    page.summary = {1234, 20, 3, 1, 0.0};
    page.findings = {
        {"title-too-short", Severity::Warning, "The title is 5 characters", 31, 1, 32, "Say more."},
        {"img-alt", Severity::Error, "An image has no text\nacross two lines", 400, 12, 7, "Add alt."},
        {"same-start", Severity::Notice, "Three sentences start alike", 400, 12, 7, ""},
        {"late", Severity::Notice, "Added after the audit's own, out of order", 90, 3, 1234567, "\xE2\x80\x94"},
    };
    const std::vector<std::vector<Finding>> laterFindings = {
        {},
        {{"link-broken", Severity::Error, "No page at x.html", 400, 12, 9, "Mend the link."}},
        {
            {"page-orphan", Severity::Warning, "No page links here", 0, 1, 1, "Link to it."},
            {"link-broken", Severity::Error, "No page at b.html", 5000, 99999, 1, "Mend the link."},
            {"link-fragment-missing", Severity::Warning, "No #top in a.html", 90, 3, 2, ""},
            {"page-depth", Severity::Notice, "Six clicks away", 0, 1, 1, "Link from nearer."},
            {"link-broken", Severity::Error, "No page at c.html", 400, 12, 8, "Mend the link."},
        },
    };
    for (const std::vector<Finding>& more : laterFindings) {
        const PageTextReport report(auditText(file, page), file, page);
        // Not empty, to show that appendWith adds to the text and keeps what is there.
        std::string text = "before\n";
        report.appendWith(text, more);
        EXPECT_EQ(text, "before\n" + madeWithAll(file, page, more)) << more.size() << " later findings";
    }
}

TEST(PageTextReport, APageWithNoFindingsOfItsOwnTakesTheLaterOnes)
{
    AuditResult page;
    const std::vector<Finding> more = {{"page-orphan", Severity::Warning, "No page links here", 0, 1, 1, "Link."}};
    const PageTextReport report(auditText("a.html", page), "a.html", page);
    std::string text;
    report.appendWith(text, more);
    EXPECT_EQ(text, madeWithAll("a.html", page, more));
    // The totals must be counted anew: the page's own report had no warning.
    EXPECT_NE(text.find("0 errors, 1 warning, 0 notices"), std::string::npos);
}

} // namespace
