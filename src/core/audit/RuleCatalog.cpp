/*
 * Keeps the fixed tables of the audit's checks, one row per check with its code, severity and
 * message, and gives callers read-only views of them or finds one row by its code. The rows are
 * split by where a check is made: on one page, on a page's readability, across a site's pages, or
 * on HTTP answers. The catalogue functions return spans over whole tables or, for the site table,
 * over its two parts, while the find functions search linearly and return a pointer to the row or
 * nullptr. The tables are compile-time constants with static storage, so views and pointers stay
 * valid for the whole run, no call depends on an earlier one, and several threads may read them at
 * once.
 */
#include "audit/RuleCatalog.h"

#include <algorithm>
#include <array>

namespace keyloom::audit {

namespace {

// One-letter names for the severity column of the tables below. The unnamed namespace keeps names
// this short from clashing with those of other source files.
constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;
constexpr Severity N = Severity::Notice;

// The checks made on a single page. The array's size is deduced from its rows, so a new row needs
// no count changed here, but every row must be a RuleInfo for the deduction to work. Row order is
// the order in which ruleCatalog() hands the checks out. The code is the key findRule() compares,
// so changing one makes look-ups by the old code return nullptr. Codes must stay unique: of two
// equal ones, only the first could be found.
constexpr std::array rules{
    RuleInfo{"title-missing", E, "The page has no TITLE element."},
    RuleInfo{"title-empty", E, "The TITLE element holds no text."},
    RuleInfo{"title-several", W, "The page has more than one TITLE element."},
    RuleInfo{"title-too-short", W, "The title has fewer characters than the title-length band."},
    RuleInfo{"title-too-long", W, "The title has more characters than the title-length band."},
    RuleInfo{"title-too-wide", W, "The title is wider in pixels than title-width."},
    RuleInfo{"description-missing", E, "The page has no description META tag."},
    RuleInfo{"description-empty", E, "The description META tag has no content."},
    RuleInfo{"description-several", W, "The page has more than one description META tag."},
    RuleInfo{"description-too-short", W, "The description has fewer characters than the description-length band."},
    RuleInfo{"description-too-long", W, "The description has more characters than the description-length band."},
    RuleInfo{"description-too-wide", W, "The description is wider in pixels than description-width."},
    RuleInfo{"canonical-missing", W, "The page names no canonical address."},
    RuleInfo{"canonical-several", E, "The page names more than one canonical address."},
    RuleInfo{"canonical-empty", E, "The canonical LINK has an empty address."},
    RuleInfo{"canonical-relative", W, "The canonical address is not absolute."},
    RuleInfo{"hreflang-no-self", W, "Language alternates are listed but none is the page itself."},
    RuleInfo{"hreflang-relative", W, "A language alternate's address is not absolute."},
    RuleInfo{"hreflang-invalid", W, "An hreflang value is not a language with an optional region, nor x-default."},
    RuleInfo{"hreflang-x-default-missing", N, "Language alternates are listed without an x-default."},
    RuleInfo{"viewport-missing", W, "The page has no viewport META tag."},
    RuleInfo{"charset-missing", W, "The page declares no character encoding."},
    RuleInfo{"charset-late", W, "The encoding declaration ends after the first 1024 bytes."},
    RuleInfo{"charset-invalid", E, "The page's bytes are not valid in the charset it declares."},
    RuleInfo{"lang-missing", W, "The HTML element has no lang attribute."},
    RuleInfo{"lang-invalid", W, "The lang attribute is not a well-formed language tag."},
    RuleInfo{"robots-noindex", W, "Robots are told not to index the page."},
    RuleInfo{"robots-nofollow", W, "Robots are told not to follow the page's links."},
    RuleInfo{"expires-past", W, "The expires META date is in the past."},
    RuleInfo{"meta-keywords", N, "The keywords META tag is ignored by the major search engines."},
    RuleInfo{"meta-duplicate", W, "Two META tags have the same name."},
    RuleInfo{"meta-in-body", W, "A META tag stands in the body, where it has no effect."},
    RuleInfo{"og-title-missing", W, "No og:title."},
    RuleInfo{"og-description-missing", W, "No og:description."},
    RuleInfo{"og-image-missing", W, "No og:image."},
    RuleInfo{"og-url-missing", W, "No og:url."},
    RuleInfo{"og-type-missing", W, "No og:type."},
    RuleInfo{"og-image-relative", W, "The og:image address is not absolute."},
    RuleInfo{"twitter-card-missing", N, "No twitter:card."},
    RuleInfo{"og-image-alt-missing", N, "An og:image without og:image:alt."},
    RuleInfo{"og-locale-invalid", N, "The og:locale is not a language and territory such as en_GB."},
    RuleInfo{"twitter-title-missing", N, "No twitter:title (the card falls back on og:title)."},
    RuleInfo{"twitter-description-missing", N, "No twitter:description (the card falls back on og:description)."},
    RuleInfo{"twitter-image-missing", N, "No twitter:image (the card falls back on og:image)."},
    RuleInfo{"h1-missing", W, "The page has no H1 heading."},
    RuleInfo{"h1-several", W, "The page has more than one H1 heading."},
    RuleInfo{"heading-skipped", W, "A heading is more than one level below the one before it."},
    RuleInfo{"heading-empty", W, "A heading holds no text."},
    RuleInfo{"img-alt-missing", W, "An image has no ALT attribute."},
    RuleInfo{"img-alt-too-long", N, "An ALT text is longer than alt-length."},
    RuleInfo{"img-dimensions-wrong", W, "An image's width and height give another shape than its file."},
    RuleInfo{"img-too-large", W, "An image file is larger than img-kilobytes or img-pixels."},
    RuleInfo{"img-dimensions-missing", N, "An image has no width or no height attribute: the page shifts as it loads."},
    RuleInfo{"link-href-empty", W, "A link has an empty address."},
    RuleInfo{"link-javascript", W, "A link's address is a javascript: address."},
    RuleInfo{"link-text-generic", N, "A link's text says nothing about where it leads."},
    RuleInfo{"link-text-missing", W, "A link has no text, image ALT text or aria-label."},
    RuleInfo{"doctype-missing", W, "The page has no DOCTYPE, so browsers lay it out in quirks mode."},
    RuleInfo{"id-duplicate", W, "Two elements have the same id."},
    RuleInfo{"html-misnested", N, "Misnested or unclosed tags make the HTML parser move elements."},
    RuleInfo{"iframe-title-missing", N, "An IFRAME has no title."},
    RuleInfo{"text-too-short", N, "The page has fewer words than text-words."},
    RuleInfo{"jsonld-invalid", E, "A JSON-LD block is not valid JSON."},
    RuleInfo{"jsonld-context-missing", W, "A JSON-LD block has no @context."},
    RuleInfo{"jsonld-type-unknown", W, "A JSON-LD, Microdata or RDFa type is not in schema.org's vocabulary."},
    RuleInfo{"jsonld-required-missing", W,
             "A schema.org item lacks a property search engines require for rich results."},
    RuleInfo{"nesting-too-deep", N, "Elements nest so deep that the audit reads the deepest as text."},
    RuleInfo{"attributes-too-many", N, "A tag has so many attributes that the audit reads only the first ones."},
    RuleInfo{"focus-not-in-title", W, "The focus keyphrase is not in the title."},
    RuleInfo{"focus-not-at-title-start", N, "The title does not begin with the focus keyphrase."},
    RuleInfo{"focus-not-in-description", W, "The focus keyphrase is not in the description."},
    RuleInfo{"focus-not-in-h1", W, "The focus keyphrase is in no H1 heading."},
    RuleInfo{"focus-not-in-first-paragraph", N, "The focus keyphrase is not in the first paragraph."},
    RuleInfo{"focus-not-in-alt", N, "The focus keyphrase is in no ALT text."},
    RuleInfo{"focus-not-in-file-name", N, "The focus keyphrase is not in the page's file name."},
    RuleInfo{"focus-density-low", N, "The focus keyphrase is rarer than the focus-density band."},
    RuleInfo{"focus-density-high", W, "The focus keyphrase is more frequent than the focus-density band."},
};

// Readability's checks: made on the page's text in its language when readability is asked for.
constexpr std::array readabilityRules{
    RuleInfo{"readability-low", W, "The readability score of the page's language falls in a difficult band."},
    RuleInfo{"sentence-too-long", N,
             "More than long-sentence-share percent of sentences have more than sentence-words words."},
    RuleInfo{"paragraph-too-long", N, "A paragraph has more than paragraph-words words."},
    RuleInfo{"passive-voice-high", N, "More than passive-share percent of sentences are in the passive voice."},
    RuleInfo{"transition-words-low", N, "Fewer than transition-share percent of sentences hold a transition word."},
    RuleInfo{"sentences-same-start", N, "same-start or more sentences in a row start with the same word."},
    RuleInfo{"subheading-missing", N, "More than subheading-words words follow each other without a subheading."},
};

// The checks across pages: first those of the page summaries, then those of the site graph.
constexpr std::array siteRules{
    RuleInfo{"site-duplicate-title", W, "Several pages have the same title."},
    RuleInfo{"site-near-duplicate-title", N, "Several pages have titles that differ only in case or spacing."},
    RuleInfo{"site-duplicate-description", W, "Several pages have the same description."},
    RuleInfo{"site-missing-title", W, "Pages without a title."},
    RuleInfo{"site-missing-description", W, "Pages without a description."},
    RuleInfo{"link-broken", E, "An internal link leads to no file of the site."},
    RuleInfo{"link-fragment-missing", W, "A link's #fragment names no element of the target page."},
    RuleInfo{"asset-missing", E, "An image, script, stylesheet, icon or media file is not in the site."},
    RuleInfo{"page-orphan", W, "No other page links to the page."},
    RuleInfo{"page-depth", N, "The page is more clicks from a start page than --max-depth."},
    RuleInfo{"canonical-target-missing", E, "The canonical address names no page of the site."},
    RuleInfo{"canonical-target-noindex", W, "The canonical page asks not to be indexed."},
    RuleInfo{"canonical-chain", W, "The canonical page names another canonical."},
    RuleInfo{"hreflang-target-missing", E, "A language alternate names no page of the site."},
    RuleInfo{"hreflang-not-reciprocal", W, "A language alternate does not name the page back."},
    RuleInfo{"redirect-meta-refresh", N, "The page refreshes to another address."},
    RuleInfo{"redirect-chain", W, "The page refreshes to a page that refreshes again."},
    RuleInfo{"redirect-loop", E, "The refreshes come back to a page already passed."},
    RuleInfo{"link-to-redirect", N, "A link leads to a page that refreshes elsewhere."},
    RuleInfo{"sitemap-url-missing", E, "The sitemap lists an address with no page."},
    RuleInfo{"sitemap-noindex-listed", W, "The sitemap lists a page that asks not to be indexed."},
    RuleInfo{"sitemap-disallowed-listed", W, "The sitemap lists a page robots.txt blocks."},
    RuleInfo{"sitemap-canonicalised-listed", W, "The sitemap lists a page that names another canonical."},
    RuleInfo{"sitemap-page-not-listed", N, "An indexable page is not in the sitemap."},
    RuleInfo{"sitemap-invalid", E, "The sitemap is not a sitemap (urlset or sitemapindex) XML file."},
    RuleInfo{"robots-disallowed-linked", N, "A page robots.txt blocks is linked from the site."},
    RuleInfo{"robots-noindex-blocked", W,
             "A noindex page is blocked by robots.txt, so crawlers never read its noindex."},
};

// What only a site served over HTTP shows. Links, assets, redirect chains and
// loops found there keep the site graph's codes above: one code, one setting.
constexpr std::array httpRules{
    RuleInfo{"http-client-error", E, "The page answered with a 4xx status."},
    RuleInfo{"http-server-error", E, "The page answered with a 5xx status."},
    RuleInfo{"redirect-permanent", N, "The address redirects permanently (301, 308) to another."},
    RuleInfo{"redirect-temporary", N, "The address redirects temporarily (302, 303, 307) to another."},
    RuleInfo{"x-robots-noindex", W, "The X-Robots-Tag header keeps the page out of search results."},
    RuleInfo{"canonical-header", N, "A Link header names the page's canonical address."},
    RuleInfo{"canonical-conflict", W, "The Link header's canonical differs from the page's canonical LINK."},
    RuleInfo{"response-slow", W, "The first byte of the answer came after slow-ms milliseconds."},
    RuleInfo{"page-too-heavy", W, "The page's answer is more than page-bytes bytes over the wire."},
    RuleInfo{"compression-missing", N, "A text answer came uncompressed although the request accepted compression."},
    RuleInfo{"content-type-wrong", W, "The page is not sent as text/html."},
    RuleInfo{"mixed-content", W, "An https page loads an image, script, style or frame over plain http."},
    RuleInfo{"served-differs-from-file", W, "The served page's head tags differ from its file's (a stale deploy)."},
};

} // namespace

// The array converts to a span over its own storage, so nothing is copied or allocated. The
// readability checks are not in this view although findRule() knows them: a caller that wants
// every code findRule() accepts must also take readabilityRuleCatalog().
std::span<const RuleInfo> ruleCatalog() { return rules; }

// The first five are the checks the page summaries make; the rest come from the site's graph.
constexpr std::size_t kSummaryRuleCount = 5;

// The front part of siteRules, cut by position and not by code. A summary check therefore has to
// stand among the first kSummaryRuleCount rows, and adding or removing one means changing that
// constant as well. With a stale count, a row would slip into the other part without any compile
// error.
std::span<const RuleInfo> acrossPagesRuleCatalog()
{
    // With a count of 5 this covers indexes 0 to 4, from site-duplicate-title to
    // site-missing-description. The array is made a span first because std::array has no first().
    // The count must not exceed the number of rows, or the behaviour is undefined.
    return std::span<const RuleInfo>(siteRules).first(kSummaryRuleCount);
}

// Both parts together in table order: the rows of acrossPagesRuleCatalog() followed by those of
// siteGraphRuleCatalog(). Listing this view and either of the parts would show rows twice.
std::span<const RuleInfo> siteRuleCatalog() { return siteRules; }

// The rest of siteRules after the summary checks. It starts at the same constant where
// acrossPagesRuleCatalog() stops, so the two views never overlap and leave no row out, whatever
// the constant's value up to the table's size.
std::span<const RuleInfo> siteGraphRuleCatalog()
{
    // Without a second argument subspan() runs to the end of the table, so a row added at the end
    // belongs to this part by itself. With the present 27 rows it gives 22, beginning at index 5
    // with link-broken.
    return std::span<const RuleInfo>(siteRules).subspan(kSummaryRuleCount);
}

// Finds a check of either part of siteRules. A code from another table gives nullptr, so a caller
// that does not know which table a code belongs to has to try the other find functions too.
const RuleInfo* findSiteRule(std::string_view code)
{
    // The comparison is exact, including case: "link-broken" is found, "Link-Broken" is not. The
    // scan goes row by row because the table is grouped by subject and not sorted by code, so a
    // binary search would miss rows.
    const auto found =
        std::find_if(siteRules.begin(), siteRules.end(), [&](const RuleInfo& r) { return r.code == code; });
    // &*found turns the iterator into a plain pointer to the row inside the table. The caller gets
    // no copy and must not free it. The end test comes first, since the end iterator may not be
    // dereferenced.
    return found == siteRules.end() ? nullptr : &*found;
}

// Only the checks that have their own row in httpRules. Findings that reuse a site code, such as
// redirect-loop, are not listed here and have to be taken from siteRuleCatalog().
std::span<const RuleInfo> httpRuleCatalog() { return httpRules; }

// Searches httpRules alone. For a problem met over HTTP but filed under a site code, such as
// redirect-chain or link-broken, this returns nullptr, and findSiteRule() has the row.
const RuleInfo* findHttpRule(std::string_view code)
{
    const auto found =
        std::find_if(httpRules.begin(), httpRules.end(), [&](const RuleInfo& r) { return r.code == code; });
    // An unknown code is an ordinary result and not an error: callers must test for nullptr before
    // they read the row.
    return found == httpRules.end() ? nullptr : &*found;
}

// Kept apart from ruleCatalog() so that a caller can list or leave out these checks as a group,
// while findRule() still resolves their codes.
std::span<const RuleInfo> readabilityRuleCatalog() { return readabilityRules; }

// Looks a code up among the checks of a single page, first in rules and then in readabilityRules.
// For example, "sentence-too-long" is missed in the first table and found in the second, while
// "page-orphan" is in neither and gives nullptr, as site and HTTP codes are not searched here.
const RuleInfo* findRule(std::string_view code)
{
    // One predicate serves both searches, so the two tables cannot come to be matched by different
    // rules. It holds code by reference, which is sound because it is used only within this call.
    const auto sameCode = [&](const RuleInfo& r) { return r.code == code; };
    // This iterator lives only in the if statement, so the name can be used again below for the
    // second table. The two arrays differ in length and so in type, and each iterator may be
    // compared only with the end of its own array.
    if (const auto found = std::find_if(rules.begin(), rules.end(), sameCode); found != rules.end())
        return &*found;
    // Reached only when rules has no such code, so a code present in both tables would resolve to
    // the row in rules and hide this one.
    const auto found = std::find_if(readabilityRules.begin(), readabilityRules.end(), sameCode);
    return found == readabilityRules.end() ? nullptr : &*found;
}

} // namespace keyloom::audit
