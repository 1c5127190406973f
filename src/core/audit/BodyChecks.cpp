// Checks of the page's body: headings, images, links and JSON-LD blocks.

#include "audit/Checks.h"
#include "audit/GenericLinkTexts.h"
#include "audit/ImageSize.h"
#include "audit/Words.h"
#include "text/Conversion.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace keyloom::audit {

namespace {

// Strips HTML white space from both ends without copying: the result is a view into the caller's
// text and must not outlive it.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n\f");
    // Text of nothing but white space has to return here, since substr throws when it is given
    // npos as the start.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\f") - first + 1);
}

// Folds only A to Z, and only in the text, so the prefix has to be passed in lower case:
// "MAILTO:x" matches "mailto:", but nothing would match "Mailto:".
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The host of an absolute address, lower case; empty for any other address.
std::string hostOf(std::string_view address)
{
    // Marks the host's first byte: after the two slashes of a protocol-relative address, or after
    // the "://" of an absolute one. Other addresses return an empty host, which checkLinks counts
    // as internal.
    std::size_t start;
    if (startsWithNoCase(address, "//"))
        start = 2;
    else if (isAbsoluteAddress(address))
        start = address.find("://") + 3;
    else
        return {};
    // A query or fragment can follow the host without a slash, so all three characters end it. A
    // port stays part of the result: "shop.example:8080" and "shop.example" compare as different
    // hosts.
    std::size_t end = address.find_first_of("/?#", start);
    std::string host(address.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (const auto at = host.rfind('@'); at != std::string::npos)
        host.erase(0, at + 1);
    for (char& c : host)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return host;
}

bool hasRelToken(const std::string& rel, std::string_view token)
{
    // Compares whole tokens, so a longer word that merely contains the token does not count. The
    // token must be written the way cutWords returns words.
    const std::vector<std::string> tokens = cutWords(rel);
    return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

// Keeps the first parse error's byte position; builds nothing.
struct JsonErrorFinder : nlohmann::json_sax<nlohmann::json> {
    std::size_t errorPosition = 0;
    std::string errorText;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool enter()
    {
        // Depth is raised before it is compared, so "[]" reaches 1 and {"a":[1]} reaches 2.
        // checkJsonLd reads maxDepth once the parse has succeeded.
        maxDepth = std::max(maxDepth, ++depth);
        return true;
    }
    bool leave()
    {
        --depth;
        return true;
    }
    std::size_t depth = 0;
    std::size_t maxDepth = 0;
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        // Returning false ends the parse, so these fields describe the first error only.
        errorPosition = position;
        errorText = error.what();
        return false;
    }
};

// A width or height attribute in pixels ("400", "400px"); none for "50%" or nothing.
std::optional<double> pixelAttribute(const std::optional<std::string>& value)
{
    if (!value)
        return std::nullopt;
    const std::string_view text = trimmed(*value);
    std::size_t digits = 0;
    // The cap of nine digits keeps std::stod within range: a tenth digit stays behind, fails the
    // "px" test below and makes the value count as none.
    while (digits < text.size() && digits < 9 && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || (digits < text.size() && text.substr(digits) != "px"))
        return std::nullopt;
    const double pixels = std::stod(std::string(text.substr(0, digits)));
    // Zero counts as no size, which also keeps checkImageFile from dividing by a height of zero.
    return pixels > 0 ? std::optional<double>(pixels) : std::nullopt;
}

std::string sizeText(double width, double height)
{
    // The casts drop the fraction; std::to_string on a double would print "400.000000".
    return std::to_string(static_cast<long long>(width)) + " x " + std::to_string(static_cast<long long>(height));
}

// Needs image.src to be set, which checkImageFiles makes sure of. Too many bytes and too many
// pixels share one finding, while a wrong shape gets its own.
void checkImageFile(const ImageFact& image, const ImageFile& file, FindingSink& sink)
{
    const AuditThresholds& limits = sink.thresholds();
    const std::string name = quoteText(*image.src);
    std::string over;
    // Rounds up so the message never shows the limit itself as being over it: with a limit of 200,
    // a file of 204801 bytes reads "201 KB (over 200 KB)".
    if (file.bytes > limits.maxImageKilobytes * 1024)
        over = std::to_string((file.bytes + 1023) / 1024) + " KB (over " + std::to_string(limits.maxImageKilobytes) +
               " KB)";
    // Only the longer side counts, and a side exactly at the limit passes. The text is appended,
    // so a file over both limits reads "... and ...".
    if (file.size && std::max(file.size->width, file.size->height) > limits.maxImagePixels)
        over += (over.empty() ? "" : " and ") + sizeText(file.size->width, file.size->height) + " px (over " +
                std::to_string(limits.maxImagePixels) + " px)";
    if (!over.empty())
        sink.add("img-too-large", image.offset, "The image " + name + " is " + over,
                 "Scale it to the size it is shown at and compress it; large images slow the page.");
    const auto width = pixelAttribute(image.width);
    const auto height = pixelAttribute(image.height);
    if (!file.size || !width || !height)
        return;
    // Browsers keep the room width and height give; only another shape than the file's shifts the page.
    const double shown = *width / *height;
    // The cast makes this a floating-point division; whole numbers would turn 800 / 600 into 1.
    const double real = static_cast<double>(file.size->width) / file.size->height;
    // The 5 percent leeway absorbs rounded attributes. For a file of 800 x 600 the ratio is 1.333
    // and the leeway 0.067: 400 x 300 passes, while 400 x 400 is off by 0.333 and is reported.
    if (std::abs(shown - real) > 0.05 * real)
        sink.add("img-dimensions-wrong", image.offset,
                 "width and height say " + sizeText(*width, *height) + ", but the image " + name + " is " +
                     sizeText(file.size->width, file.size->height) + " px, another shape",
                 "Give the image's own width and height (or the same proportions).");
}

void checkImageFiles(const PageFacts& facts, const std::filesystem::path& pageFolder, FindingSink& sink)
{
    std::map<std::string, std::optional<ImageFile>> files; // each file read once
    for (const ImageFact& image : facts.images) {
        if (!image.src)
            continue;
        const std::string src(trimmed(*image.src));
        auto found = files.find(src);
        // A failed read is stored as an empty optional, so it is not tried again for the next
        // image with the same src.
        if (found == files.end())
            found = files.emplace(src, readImageFile(pageFolder, src)).first;
        // Runs for each image, not each file: the same file used twice is reported at both places,
        // and each use has its own width and height to compare.
        if (found->second)
            checkImageFile(image, *found->second, sink);
    }
}

} // namespace

void checkHeadings(const PageFacts& facts, FindingSink& sink)
{
    std::size_t h1Count = 0;
    int previousLevel = 0;
    for (const HeadingFact& heading : facts.headings) {
        const std::string tag = "H" + std::to_string(heading.level);
        // Testing for exactly 2 reports the second H1 and stays silent on a third or later one.
        if (heading.level == 1 && ++h1Count == 2)
            sink.add("h1-several", heading.offset, "A second H1 heading",
                     "Keep one H1 naming the page's subject; make the others H2.");
        // Only steps downwards can skip: H2 to H4 is reported with H3 as the advice, H4 back to H2
        // is fine. The first heading has no predecessor and is not judged here, whatever its
        // level.
        if (previousLevel > 0 && heading.level > previousLevel + 1)
            sink.add("heading-skipped", heading.offset,
                     tag + " follows H" + std::to_string(previousLevel) + ", skipping a level",
                     "Use H" + std::to_string(previousLevel + 1) + " here, or add the missing level above it.");
        if (heading.text.empty() && !heading.hasImageText)
            sink.add("heading-empty", heading.offset, "An empty " + tag + " heading",
                     "Write the heading's text, or remove the element.");
        // Takes the level as written, even after a skip, so H2, H4, H5 gives one finding and not
        // two.
        previousLevel = heading.level;
    }
    // There is no H1 to point at, so the finding goes to the first heading, or to the head when
    // the page has none.
    if (h1Count == 0)
        sink.add("h1-missing", facts.headings.empty() ? facts.headOffset : facts.headings.front().offset,
                 "The page has no H1 heading", "Add one <h1> naming the page's subject.");
}

void checkImages(const PageFacts& facts, const std::optional<std::filesystem::path>& pageFolder, FindingSink& sink)
{
    if (pageFolder)
        checkImageFiles(facts, *pageFolder, sink);
    const std::size_t maxAlt = sink.thresholds().maxAltCharacters;
    for (const ImageFact& image : facts.images) {
        // Asks only whether the attributes are present; a value such as "50%" satisfies this
        // check, though pixelAttribute finds no pixels in it.
        if (!image.width || !image.height)
            sink.add("img-dimensions-missing", image.offset,
                     std::string("An image without ") + (!image.width && !image.height ? "width and height"
                                                         : !image.width                ? "width"
                                                                                       : "height"),
                     "Give width and height in pixels so the page does not shift while the image loads.");
        // A missing ALT differs from an empty one: alt="" marks a decorative image and goes on to
        // the length test, where 0 characters pass.
        if (!image.alt) {
            sink.add("img-alt-missing", image.offset, "An image without ALT text",
                     "Add alt=\"...\" saying what the image shows (alt=\"\" for an image that only decorates).");
            continue;
        }
        const std::size_t characters = text::countCharacters(*image.alt);
        if (characters > maxAlt)
            sink.add(
                "img-alt-too-long", image.offset,
                "An ALT text of " + std::to_string(characters) + " characters (over " + std::to_string(maxAlt) + ")",
                "Shorten it; screen readers and search engines read about " + std::to_string(maxAlt) + " characters.");
    }
}

void checkLinks(const PageFacts& facts, FindingSink& sink, AuditSummary& summary)
{
    // hostOf returns its own string, so ownHost stays valid after the temporary that value_or
    // makes is gone. Without a canonical address ownHost is empty, and links that name a host
    // count as external.
    const std::string ownHost =
        facts.canonicals.empty() ? std::string() : hostOf(trimmed(facts.canonicals.front().href.value_or("")));
    for (const AnchorFact& anchor : facts.anchors) {
        if (!anchor.href)
            continue; // a named anchor, not a link
        const std::string_view href = trimmed(*anchor.href);
        if (href.empty()) {
            sink.add("link-href-empty", anchor.offset, "A link with an empty address",
                     "Give the address it leads to, or make it a button.");
            continue;
        }
        if (startsWithNoCase(href, "javascript:")) {
            sink.add("link-javascript", anchor.offset, "A link to a javascript: address",
                     "Link to a real address, or use a button for the script.");
            continue;
        }
        // Stands before the mailto, tel and fragment test, so those links are checked for their
        // text although they are not counted.
        if (anchor.text.empty() && !anchor.hasOtherName)
            sink.add("link-text-missing", anchor.offset, "A link with no text, image ALT text or aria-label",
                     "Say where the link leads in its text, or give its image an ALT text.");
        else if (isGenericLinkText(anchor.text, facts.lang.value_or("")))
            sink.add("link-text-generic", anchor.offset, "The link text " + quoteText(anchor.text) + " says nothing",
                     "Say where the link leads, e.g. \"our price list\" instead of \"click here\".");
        if (startsWithNoCase(href, "mailto:") || startsWithNoCase(href, "tel:") || href.front() == '#')
            continue;
        const std::string host = hostOf(href);
        // Hosts are compared exactly, so a subdomain of the page's own host counts as external.
        if (host.empty() || host == ownHost)
            ++summary.internalLinks;
        else
            ++summary.externalLinks;
        // Counted on top of the internal or external total, not instead of it.
        if (hasRelToken(anchor.rel, "nofollow"))
            ++summary.nofollowLinks;
    }
}

void checkMarkup(const PageFacts& facts, FindingSink& sink)
{
    if (!facts.hasDoctype)
        sink.add("doctype-missing", 0, "The page has no DOCTYPE",
                 "Begin the page with <!DOCTYPE html>; without it browsers lay it out in quirks mode.");
    // Two sets give one finding per repeated id: the second use fails to enter seen but enters
    // reported, and a third enters neither.
    std::set<std::string_view> seen;
    std::set<std::string_view> reported;
    for (const IdFact& id : facts.ids)
        if (!seen.insert(id.id).second && reported.insert(id.id).second)
            sink.add("id-duplicate", id.offset, "A second element with the id " + quoteText(id.id),
                     "Give each element its own id; links and scripts reach only the first.");
    if (facts.rearrangedElements > 0)
        sink.add("html-misnested", facts.firstRearrangedOffset,
                 "Misnested or unclosed tags: the HTML parser moves " + std::to_string(facts.rearrangedElements) +
                     (facts.rearrangedElements == 1 ? " element" : " elements") + ", the first here",
                 "Close the elements in the order they were opened; search engines may read the moved text elsewhere.");
    for (const FrameFact& frame : facts.frames)
        if (!frame.hasTitle)
            sink.add("iframe-title-missing", frame.offset, "An IFRAME without a title",
                     "Add title=\"...\" saying what the frame shows.");
}

void checkJsonLd(const PageFacts& facts, std::string_view page, FindingSink& sink)
{
    for (const ScriptFact& script : facts.jsonLd) {
        // The page's own bytes where the block's end is known, so an error's place is exact.
        const std::string_view content =
            script.contentEnd > script.contentOffset && script.contentEnd <= page.size()
                ? page.substr(script.contentOffset, script.contentEnd - script.contentOffset)
                : std::string_view(script.content);
        JsonErrorFinder finder;
        // The parse also fails on text left after the JSON value, so a block holding two objects
        // in a row is reported as invalid.
        if (nlohmann::json::sax_parse(content, &finder)) {
            if (finder.maxDepth <= 64) // deeper is no markup a search engine reads
                checkSchemaOrgBlock(script, content, sink);
            continue;
        }
        // An error at the end of the input can lie past the last byte; the clamp keeps the offset
        // inside the block.
        const std::size_t position = std::min(finder.errorPosition, content.size());
        // The parser's position counts the bytes read, including the one it stumbled on, hence the
        // minus 1: in "{,}" the comma gives position 2 and lies at contentOffset + 1.
        const std::size_t offset = position > 0 ? script.contentOffset + position - 1 : script.contentOffset;
        // An empty block has no byte to point at, so the script element's own offset is used.
        sink.add("jsonld-invalid", content.empty() ? script.offset : offset,
                 "A JSON-LD block is not valid JSON: " + finder.errorText,
                 "Fix the JSON at this place; search engines skip a block they cannot read.");
    }
}

} // namespace keyloom::audit
