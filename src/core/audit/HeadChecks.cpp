// Checks of the page's head: title, description, canonical address, language,
// encoding, robots, META tags and the social-site tags.

#include "audit/Checks.h"
#include "audit/HttpDate.h"
#include "audit/LanguageTag.h"
#include "text/Conversion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>

namespace keyloom::audit {

namespace {

// A width in pixels with one decimal ("600.4"), or more when one would not show it
// is over the limit; whole numbers without decimals.
std::string pixels(double value, double limit)
{
    char text[64];
    // Stops at the first text that reads back as the same double or, from one decimal on, still
    // shows a value over its limit as over it. With a limit of 600, 600.04 gives "600", then
    // "600.0", which hides the excess, then "600.04".
    for (int decimals = 0; decimals <= 3; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        const bool exact = std::strtod(text, nullptr) == value;
        if (exact || (decimals >= 1 && (value <= limit || std::strtod(text, nullptr) > limit)))
            return text;
    }
    // Reached when three decimals still hide the excess: 600.0001 over 600 gives "600.000".
    return text;
}

// Measures once and turns the verdict of fitInBand into at most one finding. codePrefix begins the
// finding's code ("title" gives "title-too-long"), while what begins the sentence shown.
void checkLength(const LengthBand& band, std::string_view text, std::size_t offset, std::string_view what,
                 std::string_view codePrefix, FindingSink& sink)
{
    const TextWidth width = measureForBand(band, text);
    const std::string prefix(codePrefix);
    const std::string subject(what);
    switch (fitInBand(band, width)) {
    case BandFit::TooShort:
        sink.add(prefix + "-too-short", offset,
                 subject + " is " + std::to_string(width.characters) + " characters (under " +
                     std::to_string(band.minCharacters) + ")",
                 "Say more: aim for " + std::to_string(band.minCharacters) + " to " +
                     std::to_string(band.maxCharacters) + " characters.");
        break;
    case BandFit::TooLong:
        sink.add(prefix + "-too-long", offset,
                 subject + " is " + std::to_string(width.characters) + " characters (over " +
                     std::to_string(band.maxCharacters) + ")",
                 "Shorten it to at most " + std::to_string(band.maxCharacters) +
                     " characters; search results cut off the rest.");
        break;
    case BandFit::TooWide:
        // The limit of 0 makes pixelSize and maxPixels print briefly, 13.33 as "13.3"; the
        // measured width gets the real limit and so keeps the decimals that show the excess.
        sink.add(prefix + "-too-wide", offset,
                 subject + " is " + pixels(width.pixels, band.maxPixels) + " px wide at " + pixels(band.pixelSize, 0) +
                     " px (over " + pixels(band.maxPixels, 0) + " px)",
                 "Use fewer or narrower characters; search results cut off text wider than " +
                     pixels(band.maxPixels, 0) + " px.");
        break;
    case BandFit::Fits:
        break;
    }
}

// The pointers lead into facts.metas and hold only while that vector is alive and unchanged. They
// keep its order, so the caller can take the first as the one that counts.
std::vector<const MetaFact*> metasNamed(const PageFacts& facts, std::string_view name)
{
    std::vector<const MetaFact*> found;
    for (const MetaFact& meta : facts.metas)
        if (meta.name == name)
            found.push_back(&meta);
    return found;
}

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The crawlers that read a META tag of their own name besides "robots".
constexpr std::string_view namedCrawlers[] = {
    "googlebot",   "googlebot-news", "googlebot-image", "googlebot-video", "google-extended", "adsbot-google",
    "bingbot",     "msnbot",         "slurp",           "yandex",          "yandexbot",       "baiduspider",
    "duckduckbot", "applebot",       "facebot",         "twitterbot",      "naverbot",        "seznambot",
};

bool isNamedCrawler(std::string_view name)
{
    return std::find(std::begin(namedCrawlers), std::end(namedCrawlers), name) != std::end(namedCrawlers);
}

// Whether a robots value holds a directive, and for which robot: "" for all, else
// the robot an X-Robots-Tag value names first ("otherbot: noindex"); none without it.
std::optional<std::string> directiveFor(const std::string& content, std::string_view directive)
{
    const std::string text = lower(content);
    std::size_t start = 0;
    // With "<=", an empty value or the text after a final comma still passes once, as an empty
    // token that matches no directive; start then lies beyond the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(",", start);
        if (end == std::string::npos)
            end = text.size();
        std::string token = collapseWhiteSpace(std::string_view(text).substr(start, end - start));
        std::string robot;
        // "otherbot: noindex" leaves robot "otherbot" and token "noindex". A directive with a
        // value splits the same way: "max-snippet: 20" leaves "20", which matches nothing.
        if (const std::size_t colon = token.find(':'); colon != std::string::npos) {
            robot = collapseWhiteSpace(token.substr(0, colon));
            token = collapseWhiteSpace(token.substr(colon + 1));
        }
        // "none" means noindex and nofollow together, so it answers for either. An empty robot is
        // still a match; only nullopt says that the directive is absent.
        if (token == directive || token == "none")
            return robot;
        start = end + 1;
    }
    return std::nullopt;
}

// Where a META tag's robots directives come from, and which robot they bind.
struct RobotsSource {
    std::string tag;   // "robots META tag"
    std::string robot; // "" for every robot
};

std::optional<RobotsSource> robotsSource(const MetaFact& meta)
{
    if (meta.name == "robots")
        return RobotsSource{"robots META tag", ""};
    if (isNamedCrawler(meta.name))
        return RobotsSource{meta.name + " META tag", meta.name};
    if (meta.httpEquiv == "x-robots-tag")
        return RobotsSource{"X-Robots-Tag META tag", ""};
    return std::nullopt;
}

// checkRobotsAndMeta hands over each META tag, whatever its kind, so a tag without a robots source
// leaves at once.
void checkRobots(const MetaFact& meta, FindingSink& sink)
{
    const std::optional<RobotsSource> source = robotsSource(meta);
    if (!source)
        return;
    const std::string content = meta.content.value_or("");
    // A robot named in the value goes before the one the tag binds. A googlebot tag with "noindex"
    // gives " for googlebot"; with no robot at all the text is empty.
    const auto forWhom = [&](const std::string& named) {
        const std::string robot = named.empty() ? source->robot : named;
        return robot.empty() ? std::string() : " for " + robot;
    };
    // The condition asks whether the optional holds a value, so "" for every robot is reported
    // too. Both directives are looked up, so "none" brings two findings.
    if (const auto robot = directiveFor(content, "noindex"))
        sink.add("robots-noindex", meta.offset,
                 "The " + source->tag + " keeps the page out of search results" + forWhom(*robot),
                 "Remove noindex when the page should be found.");
    if (const auto robot = directiveFor(content, "nofollow"))
        sink.add("robots-nofollow", meta.offset,
                 "The " + source->tag + " tells robots not to follow the links" + forWhom(*robot),
                 "Remove nofollow when the page's links should count.");
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && lower(std::string(a)) == lower(std::string(b));
}

// Judges each value by itself and the set as a whole afterwards: x-default may stand on whichever
// alternate, so its absence is known only after the loop.
void checkHreflangValues(const PageFacts& facts, FindingSink& sink)
{
    bool anyDefault = false;
    for (const LinkFact& alternate : facts.alternates) {
        const std::string value = collapseWhiteSpace(alternate.hreflang);
        anyDefault = anyDefault || equalsNoCase(value, "x-default");
        // isHreflangValue takes any two letters as a region, so "en-uk" passes it and needs this
        // test. "uk" alone is the code for Ukrainian and stays valid. The size is tested first
        // because substr(2) throws on a string shorter than 2.
        const bool ukRegion = value.size() == 5 && equalsNoCase(value.substr(2), "-uk");
        if (!isHreflangValue(value) || ukRegion)
            sink.add("hreflang-invalid", alternate.offset,
                     "The hreflang " + quoteText(value) + " is not a language with an optional region" +
                         (ukRegion ? " (the United Kingdom is GB)" : ""),
                     "Use a language code, a hyphen and a region code, e.g. \"en-GB\", \"de\" or \"x-default\".");
    }
    if (!facts.alternates.empty() && !anyDefault)
        sink.add("hreflang-x-default-missing", facts.alternates.front().offset,
                 std::to_string(facts.alternates.size()) + " language alternates but no x-default",
                 "Add <link rel=\"alternate\" hreflang=\"x-default\" href=\"...\"> for visitors of any other "
                 "language.");
}

// Language and territory as Open Graph writes them: "en_GB", "pt_BR".
bool isOpenGraphLocale(std::string_view value)
{
    const std::size_t underscore = value.find('_');
    // Without an underscore find returns npos, which is over 3 and refused by the same range test.
    // "en_GB" has it at 2 with 5 characters, "fil_PH" at 3 with 6.
    if (underscore < 2 || underscore > 3 || value.size() != underscore + 3)
        return false;
    const auto letters = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(),
                           [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
    };
    return letters(value.substr(0, underscore)) && letters(value.substr(underscore + 1));
}

// The tags a social site falls back on when they are missing: notices, so the page
// can be made complete.
void checkSocialCompleteness(const PageFacts& facts, FindingSink& sink)
{
    if (findMeta(facts, "og:image") && !findMeta(facts, "og:image:alt"))
        sink.add("og-image-alt-missing", findMeta(facts, "og:image")->offset, "No og:image:alt for the og:image",
                 "Add <meta property=\"og:image:alt\" content=\"...\"> saying what the image shows.");
    // A missing og:locale is no finding; only a value of the wrong form is, and a tag without
    // content counts as one.
    if (const MetaFact* locale = findMeta(facts, "og:locale")) {
        const std::string value = collapseWhiteSpace(locale->content.value_or(""));
        if (!isOpenGraphLocale(value))
            sink.add("og-locale-invalid", locale->offset,
                     "The og:locale " + quoteText(value) + " is not a language and territory such as en_GB",
                     "Write the language, an underscore and the territory: \"en_GB\", \"pt_BR\".");
    }
    // For "title" this looks for twitter:title and, when it is missing, reports
    // twitter-title-missing even if og:title exists; the fallback only changes the message.
    for (std::string_view field : {"title", "description", "image"}) {
        const std::string tag = "twitter:" + std::string(field);
        if (findMeta(facts, tag))
            continue;
        const std::string fallback = "og:" + std::string(field);
        sink.add("twitter-" + std::string(field) + "-missing", facts.headOffset,
                 "No " + tag + (findMeta(facts, fallback) ? "; the card shows the " + fallback + " instead" : ""),
                 "Add <meta name=\"" + tag + "\" content=\"...\">.");
    }
}

} // namespace

// Reports surplus titles, then judges the first one alone. The early returns keep a missing title
// from being read through front() and an empty one from also being called too short.
void checkTitle(const PageFacts& facts, FindingSink& sink)
{
    if (facts.titles.empty()) {
        sink.add("title-missing", facts.headOffset, "The page has no title",
                 "Add a <title> in the head that names the page in 30 to 60 characters.");
        return;
    }
    for (std::size_t i = 1; i < facts.titles.size(); ++i)
        sink.add("title-several", facts.titles[i].offset,
                 "Title " + std::to_string(i + 1) + " of " + std::to_string(facts.titles.size()),
                 "Keep one <title>; search engines use only one.");
    const TitleFact& title = facts.titles.front();
    if (title.text.empty()) {
        sink.add("title-empty", title.offset, "The title is empty",
                 "Write the page's title between <title> and </title>.");
        return;
    }
    checkLength(sink.thresholds().title, title.text, title.offset, "The title", "title", sink);
}

// Takes the same steps as checkTitle. metasNamed looks at name alone, so an og:description given
// by property does not count as a description.
void checkDescription(const PageFacts& facts, FindingSink& sink)
{
    const std::vector<const MetaFact*> descriptions = metasNamed(facts, "description");
    if (descriptions.empty()) {
        sink.add("description-missing", facts.headOffset, "The page has no description",
                 "Add <meta name=\"description\" content=\"...\"> summing up the page in 70 to 160 characters.");
        return;
    }
    for (std::size_t i = 1; i < descriptions.size(); ++i)
        sink.add("description-several", descriptions[i]->offset,
                 "Description " + std::to_string(i + 1) + " of " + std::to_string(descriptions.size()),
                 "Keep one description META tag.");
    const MetaFact& description = *descriptions.front();
    // A missing content attribute counts as an empty one. Collapsing comes before the test so that
    // a value of blanks is empty too, and indentation in the source does not add to the measured
    // length.
    const std::string text = collapseWhiteSpace(description.content.value_or(""));
    if (text.empty()) {
        sink.add("description-empty", description.offset, "The description is empty",
                 "Write a summary of the page in the content attribute.");
        return;
    }
    checkLength(sink.thresholds().description, text, description.offset, "The description", "description", sink);
}

// Checks the canonical LINKs, then the alternates, then whether one alternate is the page itself.
// The first canonical address stands for the page's own in that last step.
void checkCanonical(const PageFacts& facts, FindingSink& sink)
{
    if (facts.canonicals.empty()) {
        sink.add("canonical-missing", facts.headOffset, "The page names no canonical address",
                 "Add <link rel=\"canonical\" href=\"https://...\"> with the page's preferred address.");
    }
    for (std::size_t i = 1; i < facts.canonicals.size(); ++i)
        sink.add("canonical-several", facts.canonicals[i].offset,
                 "Canonical address " + std::to_string(i + 1) + " of " + std::to_string(facts.canonicals.size()),
                 "Keep one canonical LINK; with several, search engines ignore them all.");
    for (const LinkFact& canonical : facts.canonicals) {
        const std::string href = collapseWhiteSpace(canonical.href.value_or(""));
        if (href.empty())
            sink.add("canonical-empty", canonical.offset, "The canonical address is empty",
                     "Put the page's full address in the href attribute.");
        else if (!isAbsoluteAddress(href))
            sink.add("canonical-relative", canonical.offset,
                     "The canonical address " + quoteText(href) + " is relative",
                     "Write the full address, with https:// and the host.");
    }
    checkHreflangValues(facts, sink);
    bool anyRelative = false;
    for (const LinkFact& alternate : facts.alternates) {
        const std::string href = collapseWhiteSpace(alternate.href.value_or(""));
        if (href.empty() || isAbsoluteAddress(href))
            continue;
        anyRelative = true;
        sink.add("hreflang-relative", alternate.offset,
                 "The " + quoteText(alternate.hreflang) + " alternate's address " + quoteText(href) + " is relative",
                 "Write the full address, with https:// and the host; search engines ignore relative ones.");
    }
    // A relative alternate might be the page itself in another spelling, and the comparison of
    // whole addresses below would miss it. Without a canonical address there is nothing to compare
    // with.
    if (facts.alternates.empty() || facts.canonicals.empty() || anyRelative)
        return;
    const std::string self = collapseWhiteSpace(facts.canonicals.front().href.value_or(""));
    if (!self.empty() && !isAbsoluteAddress(self))
        return; // canonical-relative says it; the page's own address is not known
    // The texts must be equal character for character: an address with a final slash and one
    // without it count as two.
    const bool listsSelf = std::any_of(facts.alternates.begin(), facts.alternates.end(), [&](const LinkFact& link) {
        return collapseWhiteSpace(link.href.value_or("")) == self;
    });
    if (!listsSelf)
        sink.add(
            "hreflang-no-self", facts.alternates.front().offset,
            std::to_string(facts.alternates.size()) + " language alternates, none of them the page itself",
            "Add <link rel=\"alternate\" hreflang=\"...\"> for the page's own language, with its canonical address.");
}

// byteOffset turns an offset of the facts into a byte position, because the 1024 limit is counted
// in bytes.
void checkDeclarations(const PageFacts& facts, bool startsWithByteOrderMark,
                       const std::function<std::size_t(std::size_t)>& byteOffset, FindingSink& sink)
{
    if (!std::any_of(facts.metas.begin(), facts.metas.end(), [](const MetaFact& m) { return m.name == "viewport"; }))
        sink.add("viewport-missing", facts.headOffset, "The page has no viewport META tag",
                 "Add <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">.");

    const auto declaration =
        std::find_if(facts.metas.begin(), facts.metas.end(), [](const MetaFact& m) { return m.hasCharset; });
    if (declaration == facts.metas.end()) {
        // A byte order mark already tells the encoding, so the declaration is missed only without
        // one.
        if (!startsWithByteOrderMark)
            sink.add("charset-missing", facts.headOffset, "The page declares no character encoding",
                     "Add <meta charset=\"utf-8\"> as the first element of the head.");
    } else if (const std::size_t end = byteOffset(declaration->endOffset); end > 1024) {
        // Measured at the tag's end, so the whole declaration must lie within the limit: an end at
        // 1024 passes, one at 1025 is reported.
        sink.add("charset-late", declaration->offset,
                 "The encoding declaration ends at byte " + std::to_string(end) + ", after the first 1024",
                 "Move <meta charset> to the start of the head; browsers look for it in the first 1024 bytes.");
    }

    // The language is missing only when the optional holds nothing; an empty text in it is refused
    // by isWellFormedLanguageTag and reported as invalid.
    if (!facts.lang)
        sink.add("lang-missing", facts.htmlOffset, "The page does not say its language",
                 "Add lang to the <html> tag, e.g. <html lang=\"en\">.");
    else if (!isWellFormedLanguageTag(collapseWhiteSpace(*facts.lang)))
        sink.add("lang-invalid", facts.htmlOffset, "The language " + quoteText(*facts.lang) + " is not a language tag",
                 "Use a language tag such as \"en\", \"en-GB\" or \"pt-BR\".");
}

// The tests on a tag are independent, so one tag can bring several findings. nowSeconds must count
// from 1970 in UTC, like the result of parseHttpDate.
void checkRobotsAndMeta(const PageFacts& facts, std::int64_t nowSeconds, FindingSink& sink)
{
    std::map<std::string, std::size_t> seenNames;
    for (const MetaFact& meta : facts.metas) {
        const std::string content = meta.content.value_or("");
        checkRobots(meta, sink);
        if (meta.httpEquiv == "expires") {
            const std::string value = collapseWhiteSpace(content);
            const auto date = parseHttpDate(value);
            // "0" and "-1" are compared as text because they are not dates. A date equal to
            // nowSeconds is not yet past, and other text that is no date brings no finding.
            if (value == "0" || value == "-1" || (date && *date < nowSeconds))
                sink.add("expires-past", meta.offset, "The page expired on " + quoteText(value),
                         "Remove the expires META tag or give a date in the future.");
        }
        if (meta.name == "keywords")
            sink.add("meta-keywords", meta.offset, "The keywords META tag is ignored by the major search engines",
                     "Keep it only for search tools of your own; put the words in the text instead.");
        if (meta.inBody)
            sink.add("meta-in-body", meta.offset, "A META tag stands in the body",
                     "Move it into the head; most META tags have no effect in the body.");
        // The increment yields the count before it, 0 for the first tag, so three of one name give
        // two findings. Tags without a name are not counted together, and checkDescription already
        // reports repeated descriptions.
        if (!meta.name.empty() && meta.name != "description" && seenNames[meta.name]++ > 0)
            sink.add("meta-duplicate", meta.offset, "Another META tag named " + quoteText(meta.name),
                     "Keep one META tag of each name; which one counts is not defined.");
    }
}

void checkSocial(const PageFacts& facts, FindingSink& sink)
{
    for (std::string_view tag : {"og:title", "og:description", "og:image", "og:url", "og:type"}) {
        const MetaFact* meta = findMeta(facts, tag);
        const std::string code = std::string(tag.substr(3)) + "-missing";
        if (!meta) {
            sink.add("og-" + code, facts.headOffset, "No " + std::string(tag) + " for social sites",
                     "Add <meta property=\"" + std::string(tag) + "\" content=\"...\">.");
        } else if (tag == "og:image" && !isAbsoluteAddress(collapseWhiteSpace(meta->content.value_or("")))) {
            // An og:image without content comes here too, since an empty text is not absolute.
            sink.add("og-image-relative", meta->offset,
                     "The og:image address " + quoteText(meta->content.value_or("")) + " is not absolute",
                     "Write the image's full address, with https:// and the host.");
        }
    }
    if (!findMeta(facts, "twitter:card"))
        sink.add("twitter-card-missing", facts.headOffset, "No twitter:card",
                 "Add <meta name=\"twitter:card\" content=\"summary_large_image\">.");
    checkSocialCompleteness(facts, sink);
}

// Looks at both attributes, so a tag is found whether it uses name or property. The first match
// wins; the pointer leads into facts.metas and is null when there is none.
const MetaFact* findMeta(const PageFacts& facts, std::string_view key)
{
    for (const MetaFact& meta : facts.metas)
        if (meta.name == key || meta.property == key)
            return &meta;
    return nullptr;
}

// Judges the form alone: a scheme, its separator and at least one character after that. Whether
// the host exists plays no part.
bool isAbsoluteAddress(std::string_view address)
{
    const auto scheme = address.find("://");
    if (scheme == std::string_view::npos || scheme == 0)
        return false;
    // Refuses a relative address that carries a full one in its query, because "?" cannot stand in
    // a scheme. Digits and signs are allowed only after the first letter.
    for (std::size_t i = 0; i < scheme; ++i) {
        const char c = address[i];
        const bool schemeChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!schemeChar)
            return false;
    }
    return address.size() > scheme + 3;
}

std::string collapseWhiteSpace(std::string_view text)
{
    std::string result;
    bool space = false;
    // White space is only noted, then written as one space before the next other character. At the
    // start nothing is noted, and at the end nothing is written: " a  b " becomes "a b".
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            space = !result.empty();
            continue;
        }
        if (space)
            result += ' ';
        space = false;
        result += c;
    }
    return result;
}

// maxCharacters counts code points, so the cut does not fall inside a UTF-8 sequence; the quotes
// and dots come on top.
std::string quoteText(std::string_view text, std::size_t maxCharacters)
{
    std::string result = "\"";
    std::size_t characters = 0;
    std::size_t pos = 0;
    for (; pos < text.size() && characters < maxCharacters; ++characters) {
        const std::size_t start = pos;
        // Moves pos past the character it reads, so start to pos are its bytes. The parameter does
        // not hide the namespace text, as a name before "::" is looked up among namespaces and
        // types.
        const char32_t c = text::nextCodePoint(text, pos);
        if (c < 0x20 || c == 0x7F)
            result += ' ';
        else if (c == text::kReplacementCharacter) // an ill-formed sequence too
            result += "\xEF\xBF\xBD";
        else
            result.append(text.substr(start, pos - start));
    }
    // Only the limit can end the loop early, so a text of exactly maxCharacters gets no dots.
    if (pos < text.size())
        result += "...";
    return result + "\"";
}

} // namespace keyloom::audit
