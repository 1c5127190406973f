// --compare FOLDER: the head tags a server sends against its file's.

#include "crawl/ServedComparison.h"

#include "audit/PageAudit.h"

#include <gtest/gtest.h>

namespace keyloom::crawl {
namespace {

// Puts each difference into one string, name: "served" / "inFile", so a single vector comparison
// checks the order, the names and both values, and a failure prints readable text. A side without
// the tag shows as "".
std::vector<std::string> names(const std::vector<HeadTagDifference>& differences)
{
    std::vector<std::string> result;
    for (const HeadTagDifference& d : differences)
        result.push_back(d.name + ": \"" + d.served + "\" / \"" + d.inFile + "\"");
    return result;
}

TEST(ServedComparison, DifferencesInNameOrder)
{
    struct Case {
        const char* what;
        std::vector<HeadTagValue> served;
        std::vector<HeadTagValue> inFile;
        std::vector<std::string> differences;
    };
    // Tags are matched by name, not by position: the first row swaps the order of its tags and
    // expects no difference. The result has its own order too: in "stale" the title comes first on
    // both sides, yet description leads the expected list.
    const std::vector<Case> cases = {
        {"the same",
         {{"title", "Home"}, {"canonical", "https://example.org/"}},
         {{"canonical", "https://example.org/"}, {"title", "Home"}},
         {}},
        // White space is read as the audit reads it.
        {"spacing", {{"title", "  Our\n\tshop  "}}, {{"title", "Our shop"}}, {}},
        {"case counts", {{"title", "our shop"}}, {{"title", "Our shop"}}, {"title: \"our shop\" / \"Our shop\""}},
        {"stale",
         {{"title", "New"}, {"description", "Fresh"}, {"og:title", "Same"}},
         {{"title", "Old"}, {"description", "Stale"}, {"og:title", "Same"}},
         {"description: \"Fresh\" / \"Stale\"", "title: \"New\" / \"Old\""}},
        {"only served", {{"robots", "noindex"}}, {}, {"robots: \"noindex\" / \"\""}},
        {"only in the file",
         {},
         {{"hreflang:fr", "https://example.org/fr/"}},
         {"hreflang:fr: \"\" / \"https://example.org/fr/\""}},
        // The first of a name counts; an empty one is as good as none.
        {"first counts", {{"title", "A"}, {"title", "B"}}, {{"title", "A"}}, {}},
        {"empty", {{"description", " "}}, {}, {}},
    };
    // c.what names the row in a failure, since the rows share this one line.
    for (const Case& c : cases)
        EXPECT_EQ(names(compareHeadTags(c.served, c.inFile)), c.differences) << c.what;
}

TEST(ServedComparison, OneFindingNamesEachDifferingTag)
{
    // No differences must give no finding at all, not a finding with an empty list of names.
    EXPECT_TRUE(servedDifferenceFindings({}, "site/index.html").empty());
    const std::vector<audit::Finding> one = servedDifferenceFindings({{"title", "New", "Old"}}, "site/index.html");
    // An ASSERT, because one[0] is read below and an empty vector has no such element.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].code, "served-differs-from-file");
    EXPECT_EQ(one[0].severity, audit::Severity::Warning);
    EXPECT_EQ(one[0].message, "The served page's title differs from \"site/index.html\"");
    EXPECT_FALSE(one[0].hint.empty());
    EXPECT_EQ(one[0].line, 1u);
    // Two differing tags still make one finding: the names are joined with ", " and the verb
    // changes from "differs" to "differ". A tag that only one side has is listed like the others.
    const std::vector<audit::Finding> two =
        servedDifferenceFindings({{"description", "a", ""}, {"og:title", "", "b"}}, "site/a.html");
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].message, "The served page's description, og:title differ from \"site/a.html\"");
}

TEST(ServedComparison, HeadTagsAsThePagesAuditReadsThem)
{
    const std::string page = R"(<!doctype html><html lang="en"><head>
<title> Our
  shop &amp; caf&eacute; </title>
<meta name="description" content="Fresh   bread">
<meta name="robots" content="noindex, follow">
<meta name="robots" content="index">
<meta property="og:title" content="Shop">
<meta property="og:description" content=" Bread daily ">
<link rel="canonical" href="https://example.org/shop/">
<link rel="alternate" hreflang="FR" href="https://example.org/fr/shop/">
<link rel="alternate" hreflang="x-default" href="/shop/">
</head><body><h1>Shop</h1></body></html>)";
    audit::AuditInput input;
    input.page = page;
    const std::vector<HeadTagValue> values = headTagValues(audit::auditPage(input, audit::AuditRules()));
    std::vector<std::string> listed;
    for (const HeadTagValue& v : values)
        listed.push_back(v.name + "=" + v.value);
    // The order is that of the kinds of tag, not of the page: canonical comes before robots though
    // the page has it later. The first robots tag wins, so "index" is dropped. "FR" becomes "fr",
    // while the relative address "/shop/" stays as written.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "title=Our shop & café", "description=Fresh bread", "canonical=https://example.org/shop/",
                          "robots=noindex, follow", "og:title=Shop", "og:description=Bread daily",
                          "hreflang:fr=https://example.org/fr/shop/", "hreflang:x-default=/shop/"}));

    // A page without those tags gives none; the differences then name what the other has.
    audit::AuditInput bare;
    bare.page = "<p>nothing</p>";
    const std::vector<HeadTagValue> none = headTagValues(audit::auditPage(bare, audit::AuditRules()));
    EXPECT_TRUE(none.empty());
    // The names in values are distinct and none of the values is empty, so each makes exactly one
    // difference, eight in all.
    EXPECT_EQ(compareHeadTags(none, values).size(), values.size());
}

} // namespace
} // namespace keyloom::crawl
