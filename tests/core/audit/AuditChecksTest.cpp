// Variants of the checks beyond the one fixture page each has: the clean fixture
// page changed in one place must give exactly the one finding named, with the
// message saying what was found.

#include "audit/PageAudit.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace keyloom::audit {
namespace {

// Rests on a path fixed when the test is compiled, not on the folder the test is started from.
const std::filesystem::path fixtureFolder = std::filesystem::path(KEYLOOM_SOURCE_DIR) / "tests/data/audit";

// The views point at literals and constants that outlive the table; the replacement is an owned
// string, so that a caller can move built text into it. With an empty code, messagePart is never
// read.
struct Variant {
    std::string_view old;         // text of the clean page
    std::string replacement;      // what it becomes
    std::string_view code;        // the one finding expected, or "" for none
    std::string_view messagePart; // a part of its message
};

// Audits one edited copy of the clean page for each variant. Every round starts again from the
// untouched text, so edits never add up and the order of the table does not matter. A failed
// ASSERT leaves this function, so the variants after it are not tried, while an EXPECT lets the
// loop go on.
void expectVariants(const std::vector<Variant>& variants)
{
    const std::string clean = keyloom::testing::readFile(fixtureFolder / "clean.html");
    for (const Variant& v : variants) {
        std::string page = clean;
        // Only the first occurrence is replaced, and it must match clean.html to the letter.
        // Without the check below, a variant expecting no finding would pass on a page that was
        // never changed.
        const std::size_t at = page.find(v.old);
        ASSERT_NE(at, std::string::npos) << v.old;
        page.replace(at, v.old.size(), v.replacement);
        // The time is the first of January 2026, the same as in AuditFixturesTest.cpp, and not the
        // clock's. The focus phrase is left empty.
        const AuditResult result = auditPage({page, "oak-chairs.html", "", 1767225600, {}}, AuditRules());
        // Gathered before anything is checked, so that a failure shows all the findings and not
        // just their number.
        std::string found;
        for (const Finding& f : result.findings)
            found += "\n  " + f.code + ": " + f.message;
        if (v.code.empty()) {
            EXPECT_TRUE(result.findings.empty()) << v.replacement << found;
            // The list may be empty here, so the checks on its front element must not be reached.
            continue;
        }
        // Has to be an ASSERT: front() below needs an element. It also makes a second, unexpected
        // finding fail the variant.
        ASSERT_EQ(result.findings.size(), 1u) << v.replacement << found;
        EXPECT_EQ(result.findings.front().code, v.code) << v.replacement;
        EXPECT_NE(result.findings.front().message.find(v.messagePart), std::string::npos) << found;
    }
}

const std::string_view deAlternate = "hreflang=\"de\"";

// The code must have a hyphen, a language code and a real region: "en-UK" has the right shape, yet
// fails with GB named in the message. A script before the region and a numeric region such as 419
// pass, but a further part as in "de-DE-1996" does not.
TEST(AuditChecks, HreflangValues)
{
    expectVariants({
        {deAlternate, "hreflang=\"en_UK\"", "hreflang-invalid", "\"en_UK\""},
        {deAlternate, "hreflang=\"english\"", "hreflang-invalid", "\"english\""},
        {deAlternate, "hreflang=\"en-UK\"", "hreflang-invalid", "GB"},
        {deAlternate, "hreflang=\"de-DE-1996\"", "hreflang-invalid", "de-DE-1996"},
        {deAlternate, "hreflang=\"de-CH\"", "", ""},
        {deAlternate, "hreflang=\"zh-Hant-TW\"", "", ""},
        {deAlternate, "hreflang=\"es-419\"", "", ""},
        {"hreflang=\"x-default\"", "hreflang=\"X-Default\"", "", ""},
    });
}

// A crawler's own META tag binds that crawler; an X-Robots-Tag value may name one.
TEST(AuditChecks, RobotsForNamedCrawlers)
{
    // The whole tag is swapped, so no "index, follow" remains beside the variant's own directive.
    // Crawler names and directives are read in any case and the name is reported in lower case:
    // "BingBot" gives "for bingbot".
    const std::string_view robots = "<meta name=\"robots\" content=\"index, follow\">";
    expectVariants({
        {robots, "<meta name=\"googlebot\" content=\"noindex\">", "robots-noindex", "for googlebot"},
        {robots, "<meta name=\"BingBot\" content=\"NoIndex, follow\">", "robots-noindex", "for bingbot"},
        {robots, "<meta name=\"googlebot-news\" content=\"nofollow\">", "robots-nofollow", "for googlebot-news"},
        {robots, "<meta http-equiv=\"X-Robots-Tag\" content=\"otherbot: noindex\">", "robots-noindex", "for otherbot"},
        {robots, "<meta name=\"robots\" content=\"noindex\">", "robots-noindex", "search results"},
        {robots, "<meta name=\"googlebot\" content=\"index, follow\">", "", ""},
        {robots, "<meta name=\"somebot\" content=\"noindex\">", "", ""}, // not a crawler we know
    });
}

TEST(AuditChecks, SocialTagsComplete)
{
    // An empty replacement deletes the tag, which is how the missing twitter:title is made.
    expectVariants({
        {"content=\"en_GB\"", "content=\"english\"", "og-locale-invalid", "\"english\""},
        {"content=\"en_GB\"", "content=\"pt_BR\"", "", ""},
        {"<meta name=\"twitter:title\" content=\"Oak chairs made by hand\">", "", "twitter-title-missing",
         "shows the og:title"},
    });
}

// A link's text may come from an image's alt or from aria-label, but an empty alt counts as none.
// One id used three times still gives a single finding, and an SVG element's id counts too. End
// tags that HTML lets a page omit, as for LI and P, are not misnesting, while an unclosed B is.
TEST(AuditChecks, LinksImagesAndMarkup)
{
    const std::string_view top = "<a href=\"#top\">back to the top</a>";
    expectVariants({
        {top, "<a href=\"#top\"><img src=\"up.png\" width=\"9\" height=\"9\" alt=\"Back to the top\"></a>", "", ""},
        {top, "<a href=\"#top\" aria-label=\"Back to the top\"><span class=\"icon\"></span></a>", "", ""},
        {top, "<a href=\"#top\"><img src=\"up.png\" width=\"9\" height=\"9\" alt=\"\"></a>", "link-text-missing",
         "no text"},
        {top, "<a name=\"top\"></a>", "", ""}, // an anchor, not a link
        {" width=\"800\" height=\"600\"", "", "img-dimensions-missing", "width and height"},
        {" width=\"800\" height=\"600\"", " height=\"600\"", "img-dimensions-missing", "without width"},
        {"<h2>The models</h2>", "<h2 id=\"a\">The models</h2><p id=\"a\">x</p><p id=\"a\">y</p>", "id-duplicate",
         "\"a\""},
        {"<h2>The models</h2>", "<h2 id=\"a\">The models</h2><svg id=\"a\"></svg>", "id-duplicate", "\"a\""},
        {"<h2>The models</h2>", "<h2>The models</h2><iframe title=\"Map\" src=\"m.html\"></iframe>", "", ""},
        {"<h2>The models</h2>", "<h2>The models</h2><iframe title=\" \" src=\"m.html\"></iframe>",
         "iframe-title-missing", "IFRAME"},
        {"<!DOCTYPE html>", "<!doctype HTML>", "", ""},
        {"<h2>The models</h2>", "<p><b>bold <i>both</b> italic</i></p><h2>The models</h2>", "html-misnested",
         "1 element"},
        {"<h2>The models</h2>", "<h2>The <b>models</h2>", "html-misnested", "the first here"},
        {"<h2>The models</h2>", "<h2>The models</h2><ul><li>one<li>two</ul><p>open<p>next", "", ""},
    });
}

// The schema.org checks follow @graph, arrays and nested items, read types written
// as addresses, leave other vocabularies alone and read Microdata and RDFa types.
TEST(AuditChecks, SchemaOrgTypesAndRequiredProperties)
{
    // Must equal the JSON text in clean.html character for character, spaces included, as it is
    // looked up there. Replacing all of it leaves the variant's JSON as the only block under test.
    const std::string_view block =
        R"({"@context": "https://schema.org", "@type": "Product", "offers": {"@type": "Offer", "price": "450", "priceCurrency": "GBP"}, "name": "Oak chair"})";
    // For JSON that must give no finding; the text is moved into the variant, which owns it from
    // then on.
    const auto with = [&](std::string json) { return Variant{block, std::move(json), "", ""}; };
    const auto expecting = [&](std::string json, std::string_view code, std::string_view part) {
        return Variant{block, std::move(json), code, part};
    };
    // The Microdata and RDFa variants wrap this heading and leave the JSON block as it was, so a
    // finding can come only from the new markup.
    const std::string_view models = "<h2>The models</h2>";
    // An empty name counts as missing, and it shares one finding with the absent offers, review or
    // aggregateRating, so the count stays at one. Type names are case-sensitive: "product" is
    // unknown and gets "Product" as a suggestion. In a list of types each is looked up, so
    // "Frobnicator" is reported beside a valid "Product". The same misspelling, "Prodcut", passes
    // under another @vocab but fails as a schema.org itemtype. A Person or Organization given only
    // by @id passes as well.
    expectVariants({
        expecting(
            R"({"@context": "https://schema.org", "@type": "product", "name": "x", "review": {"@type": "Review"}})",
            "jsonld-type-unknown", "did you mean \"Product\""),
        expecting(
            R"({"@context": "https://schema.org", "@graph": [{"@type": "WebSite", "name": "Oak", "url": "https://example.org/"}, {"@type": "Event", "name": "Fair", "startDate": "2027-05-01"}]})",
            "jsonld-required-missing", "The Event has no location"),
        expecting(
            R"([{"@context": "https://schema.org", "@type": "BreadcrumbList", "itemListElement": [{"@type": "ListItem", "name": "Home"}]}])",
            "jsonld-required-missing", "The ListItem has no position"),
        expecting(R"({"@context": "https://schema.org", "@type": "Restaurant", "name": "Oak Inn"})",
                  "jsonld-required-missing", "The Restaurant has no address"),
        expecting(R"({"@context": "https://schema.org", "@type": "Product", "name": ""})", "jsonld-required-missing",
                  "has no name; offers, review or aggregateRating"),
        expecting(
            R"({"@context": "https://schema.org", "@type": ["Product", "Frobnicator"], "name": "x", "aggregateRating": {"@type": "AggregateRating"}})",
            "jsonld-type-unknown", "\"Frobnicator\" is not a schema.org type"),
        with(
            R"({"@context": "https://schema.org", "@type": "https://schema.org/Product", "name": "x", "review": {"@type": "Review"}})"),
        with(
            R"({"@context": "https://schema.org", "@type": "Article", "headline": "h", "image": "i.jpg", "datePublished": "2026-01-01", "author": {"@type": "Person", "@id": "#me"}, "publisher": {"@type": "Organization", "@id": "#org"}})"),
        with(R"({"@context": {"@vocab": "https://example.org/terms/"}, "@type": "Prodcut"})"),
        with(R"({"@context": "https://schema.org", "@type": "ex:Thing"})"),
        {models, "<div itemscope itemtype=\"https://schema.org/Prodcut\"><h2>The models</h2></div>",
         "jsonld-type-unknown", "itemtype \"https://schema.org/Prodcut\""},
        {models, "<div itemscope itemtype=\"http://schema.org/Product\"><h2>The models</h2></div>", "", ""},
        {models, "<div vocab=\"https://schema.org/\" typeof=\"Prodct\"><h2>The models</h2></div>",
         "jsonld-type-unknown", "did you mean \"Product\""},
        {models, "<div typeof=\"foaf:Person\"><h2>The models</h2></div>", "", ""},
        {models, "<div typeof=\"Whatever\"><h2>The models</h2></div>", "", ""}, // no schema.org vocabulary
    });
}

} // namespace
} // namespace keyloom::audit
