#include "html/Decoder.h"

#include "base/ByteText.h"

#include <algorithm>
#include <cstring>

namespace keyloom::html {

namespace {

// Progress is reported after this many text runs.
constexpr std::int64_t kRunsBetweenReports = 801;

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kTitleTag = "<title";
constexpr std::string_view kImageTag = "<img";
constexpr std::string_view kMetaTag = "<meta";

void lowerInPlace(std::string& text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    }
}

} // namespace

Decoder::Decoder(DocumentCache& cache, MetaTagTable& table, const TagList& tags, words::CharTables& chars,
                 const base::OptionFlags& flags)
    : m_cache(cache), m_table(table), m_tags(tags), m_chars(chars), m_flags(flags), m_scanner(cache),
      m_metaDecoder(cache, m_scanner, table)
{
}

void Decoder::decodePage(base::Progress& progress) { runPass(Pass::Full, progress); }

void Decoder::rescanPage(base::Progress& progress) { runPass(Pass::Rescan, progress); }

void Decoder::runPass(Pass pass, base::Progress& progress)
{
    // Never read past the bytes the cache really holds.
    const std::int64_t length = std::min(m_cache.length(), static_cast<std::int64_t>(m_cache.bytes().size()));
    if (length < 1)
        return;

    m_cache.cursor = 0;
    m_scanner.resetSearchMemos();
    m_chars.setDelimiters(m_flags.wordDelimiters);
    if (pass == Pass::Full)
        m_body.reset(length);
    m_cache.scanLimit = length - 1;
    m_scanner.resetSections();
    m_inertTitleDepth = {};
    m_shiftedText.reset(std::string_view(m_cache.bytes().data(), static_cast<std::size_t>(length)));

    std::int64_t runs = 0;
    while (true) {
        collectTextRun(pass);
        if (++runs % kRunsBetweenReports == 0)
            progress.step(m_cache.cursor, length);
        if (m_cache.cursor < length)
            handleTag(pass);
        if (m_cache.cursor > m_cache.scanLimit)
            break;
    }

    progress.step(length, length);
    if (pass == Pass::Full) {
        collectedBody = m_flags.unicodeWords ? m_body.collected() : std::string();
        m_body.finish(strippedBody);
    }
}

bool Decoder::bodyComplete() const { return m_cache.bodySection.openPos != -1 && m_cache.bodySection.closePos != -1; }

// Moves the cursor to the next "<" (or to the end of the page) and collects the
// text passed over when the body option asks for it.
void Decoder::collectTextRun(Pass pass)
{
    const std::int64_t start = m_cache.cursor;
    const std::int64_t end = m_cache.scanLimit + 1;
    const char* data = m_cache.bytes().data();
    std::int64_t from = start;
    while (true) {
        const void* hit = std::memchr(data + from, CacheScanner::kLessThan, static_cast<std::size_t>(end - from));
        m_cache.cursor = hit == nullptr ? end : static_cast<const char*>(hit) - data;
        if (m_cache.cursor >= end || !m_shiftedText.insideTwoByteText(data, m_cache.cursor))
            break;
        from = m_cache.cursor + 1; // half of a two-byte character, not a tag
    }
    if (pass == Pass::Full && m_flags.includeBodyText && !bodyComplete())
        m_body.collect(std::string_view(data + start, static_cast<std::size_t>(m_cache.cursor - start)));
}

void Decoder::handleTag(Pass pass)
{
    const std::string_view name = lowerTagName(m_scanner.tagNameAtCursor());
    recordSection(name, m_cache.cursor);
    trackInertTitleElements(name);

    if (name.starts_with(kCommentOpen)) {
        if (!m_scanner.skipComment())
            m_scanner.skipTag(name);
        return;
    }
    if (name == kTitleTag && !insideInertTitleElement()) {
        decodeTitle(name, pass == Pass::Full);
        return;
    }
    if (pass == Pass::Full && name == kImageTag && m_flags.includeAltText && decodeAltText(name))
        return;
    if (name == kMetaTag) {
        const MetaTagDecoder::Result meta = m_metaDecoder.decodeMetaTag(name);
        if (meta.recognised) {
            if (pass == Pass::Full && meta.descriptionDecoded && m_flags.includeDescriptionWithBody)
                m_body.collect(meta.value);
            return;
        }
    }
    skipByTagList(name);
}

// Almost every tag name fits the short buffer, which costs no string handling.
std::string_view Decoder::lowerTagName(std::string_view raw)
{
    if (raw.size() > m_shortTagName.size()) {
        m_longTagName.assign(raw);
        lowerInPlace(m_longTagName);
        return m_longTagName;
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        m_shortTagName[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    return std::string_view(m_shortTagName.data(), raw.size());
}

void Decoder::recordSection(std::string_view name, std::int64_t position)
{
    struct SectionName {
        std::string_view open;
        std::string_view close;
        Section DocumentCache::*section;
    };
    static constexpr SectionName kSections[] = {
        {"<html", "</html", &DocumentCache::htmlSection},
        {"<head", "</head", &DocumentCache::headSection},
        {"<body", "</body", &DocumentCache::bodySection},
    };
    if (name.size() != 5 && name.size() != 6)
        return; // the open names above have five bytes, the closing ones six
    for (const SectionName& entry : kSections) {
        if (name == entry.open)
            (m_cache.*entry.section).openPos = position;
        else if (name == entry.close)
            (m_cache.*entry.section).closePos = position;
    }
}

// A TITLE inside svg, math or template is an icon's or a formula's title (or
// inert template content), never the page's: its tag is skipped like any other
// and its text is body text.
void Decoder::trackInertTitleElements(std::string_view name)
{
    static constexpr std::array<std::string_view, 3> kOpen = {"<svg", "<math", "<template"};
    static constexpr std::array<std::string_view, 3> kClose = {"</svg", "</math", "</template"};
    for (std::size_t i = 0; i < kOpen.size(); ++i) {
        if (name == kOpen[i])
            ++m_inertTitleDepth[i];
        else if (name == kClose[i] && m_inertTitleDepth[i] > 0)
            --m_inertTitleDepth[i];
    }
}

bool Decoder::insideInertTitleElement() const
{
    return std::any_of(m_inertTitleDepth.begin(), m_inertTitleDepth.end(), [](std::int64_t d) { return d > 0; });
}

// The title text runs from after the ">" that ends the opening tag to the "<"
// of the closing tag; attributes on the opening tag are not part of it. The
// "pagetitle" entry gets the text and the span of the whole element.
void Decoder::decodeTitle(std::string_view name, bool collect)
{
    const std::int64_t start = m_cache.cursor;
    const std::int64_t closing = m_scanner.skipToClosingTag(name);
    if (closing < 0)
        m_scanner.skipTag(name);
    const std::int64_t end = m_cache.cursor;

    std::string title;
    if (closing >= 0) {
        const std::int64_t openEnd =
            CacheScanner::findTagEnd(m_cache.bytes(), start + static_cast<std::int64_t>(name.size()), closing - 1);
        if (openEnd >= 0)
            title = m_scanner.bytesBetween(openEnd + 1, closing - 1);
    }
    pageTitle = title;
    MetaTagEntry& entry = m_table.entries[0];
    entry.value = std::move(title);
    entry.startPos = start;
    entry.endPos = end;
    if (collect && m_flags.includeTitleWithBody)
        m_body.collect(pageTitle);
}

// Collects the text of the image's alt="..." attribute. False (nothing done)
// when the tag has no "alt="; with no closing double quote nothing is collected.
bool Decoder::decodeAltText(std::string_view name)
{
    const std::string attributes = " " + m_scanner.attributeText(name);
    const std::string lower = base::toLowerAscii(attributes);
    const std::size_t alt = lower.find("alt=");
    if (alt == std::string::npos)
        return false;
    // Skips "alt=" and the character after it, normally the opening quote.
    const std::size_t textStart = alt + 5;
    const std::size_t textEnd = textStart <= lower.size() ? lower.find('"', textStart) : std::string::npos;
    if (textEnd != std::string::npos)
        m_body.collect(std::string_view(attributes).substr(textStart, textEnd - textStart));
    m_scanner.skipTag(name);
    return true;
}

void Decoder::skipByTagList(std::string_view name)
{
    if (m_tags.skipKind(name) == TagList::kSkipToClosingTag && m_scanner.skipToClosingTag(name) >= 0)
        return;
    m_scanner.skipTag(name);
}

} // namespace keyloom::html
