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

void Decoder::HTML_Decode_Document(base::Progress& progress) { runPass(Pass::Full, progress); }

void Decoder::HTML_ReScan_Document(base::Progress& progress) { runPass(Pass::Rescan, progress); }

void Decoder::runPass(Pass pass, base::Progress& progress)
{
    // Never read past the bytes the cache really holds.
    const std::int64_t length =
        std::min(m_cache.File_Cache_Length, static_cast<std::int64_t>(m_cache.File_Cache.size()));
    if (length < 1)
        return;

    m_cache.File_Cache_Pos = 0;
    m_scanner.Html_Init_ASCII_Constants();
    m_chars.Init_Get_word_string_Chr_table(m_flags.Html_Word_Delimiters);
    if (pass == Pass::Full)
        m_body.reset(length);
    m_cache.File_Cache_Scan_Limit = length - 1;
    m_scanner.Reset_HTML_BODY_AND_HEADER_VALUES();

    std::int64_t runs = 0;
    while (true) {
        collectTextRun(pass);
        if (++runs % kRunsBetweenReports == 0)
            progress.step(m_cache.File_Cache_Pos, length);
        if (m_cache.File_Cache_Pos < length)
            handleTag(pass);
        if (m_cache.File_Cache_Pos > m_cache.File_Cache_Scan_Limit)
            break;
    }

    progress.step(length, length);
    if (pass == Pass::Full)
        m_body.finish(Stripped_Body_Text);
}

bool Decoder::bodyComplete() const
{
    return m_cache.Html_Body_Section.Open_Pos != -1 && m_cache.Html_Body_Section.Close_Pos != -1;
}

// Moves the cursor to the next "<" (or to the end of the page) and collects the
// text passed over when the body option asks for it.
void Decoder::collectTextRun(Pass pass)
{
    const std::int64_t start = m_cache.File_Cache_Pos;
    const std::int64_t end = m_cache.File_Cache_Scan_Limit + 1;
    const char* data = m_cache.File_Cache.data();
    const void* hit = std::memchr(data + start, CacheScanner::Html_Asc_LessThan, static_cast<std::size_t>(end - start));
    m_cache.File_Cache_Pos = hit == nullptr ? end : static_cast<const char*>(hit) - data;
    if (pass == Pass::Full && m_flags.HtmlDecodePref_IncludeBODYTEXT_Flag == 1 && !bodyComplete())
        m_body.collect(std::string_view(data + start, static_cast<std::size_t>(m_cache.File_Cache_Pos - start)));
}

void Decoder::handleTag(Pass pass)
{
    std::string name = m_scanner.Get_Open_Html_String();
    lowerInPlace(name);
    recordSection(name, m_cache.File_Cache_Pos);

    if (name.starts_with(kCommentOpen)) {
        if (!m_scanner.Skip_Html_Comment())
            m_scanner.Find_Close_Of_This_Html_Tag(name);
        return;
    }
    if (name == kTitleTag) {
        Html_Decode_TitleTag(name, pass == Pass::Full);
        return;
    }
    if (pass == Pass::Full && name == kImageTag && m_flags.HtmlDecodePref_IncludeALTTEXT_Flag == 1 &&
        decodeAltText(name))
        return;
    if (name == kMetaTag) {
        const MetaTagDecoder::Result meta = m_metaDecoder.Html_Decode_METATAG(name);
        if (meta.recognised) {
            if (pass == Pass::Full && meta.descriptionDecoded &&
                m_flags.HtmlDecodePref_IncludeMetaDizzyWithBody_Flag == 1)
                m_body.collect(meta.value);
            return;
        }
    }
    skipByTagList(name);
}

void Decoder::recordSection(std::string_view name, std::int64_t position)
{
    struct SectionName {
        std::string_view open;
        std::string_view close;
        Section DocumentCache::*section;
    };
    static constexpr SectionName kSections[] = {
        {"<html", "</html", &DocumentCache::Html_Html_Section},
        {"<head", "</head", &DocumentCache::Html_Head_Section},
        {"<body", "</body", &DocumentCache::Html_Body_Section},
    };
    for (const SectionName& entry : kSections) {
        if (name == entry.open)
            (m_cache.*entry.section).Open_Pos = position;
        else if (name == entry.close)
            (m_cache.*entry.section).Close_Pos = position;
    }
}

// The title text runs from after the ">" that ends the opening tag to the "<"
// of the closing tag; attributes on the opening tag are not part of it. The
// "pagetitle" entry gets the text and the span of the whole element.
void Decoder::Html_Decode_TitleTag(std::string_view name, bool collect)
{
    const std::int64_t start = m_cache.File_Cache_Pos;
    const std::int64_t closing = m_scanner.Find_Closing_Html_Tag(name);
    if (closing < 0)
        m_scanner.Find_Close_Of_This_Html_Tag(name);
    const std::int64_t end = m_cache.File_Cache_Pos;

    std::string title;
    if (closing >= 0) {
        const std::int64_t openEnd =
            CacheScanner::findTagEnd(m_cache.File_Cache, start + static_cast<std::int64_t>(name.size()), closing - 1);
        if (openEnd >= 0)
            title = m_scanner.Get_String_From_CacheAtPos(openEnd + 1, closing - 1);
    }
    Page_Title_Text = title;
    MetaTagEntry& entry = m_table.entries[0];
    entry.Value = std::move(title);
    entry.Start_Pos = start;
    entry.End_Pos = end;
    if (collect && m_flags.HtmlDecodePref_IncludeTitleWithBody_Flag == 1)
        m_body.collect(Page_Title_Text);
}

// Collects the text of the image's alt="..." attribute. False (nothing done)
// when the tag has no "alt="; with no closing double quote nothing is collected.
bool Decoder::decodeAltText(std::string_view name)
{
    const std::string attributes = " " + m_scanner.Get_This_MetaTags_Variables(name);
    const std::string lower = base::toLowerAscii(attributes);
    const std::size_t alt = lower.find("alt=");
    if (alt == std::string::npos)
        return false;
    // Skips "alt=" and the character after it, normally the opening quote.
    const std::size_t textStart = alt + 5;
    const std::size_t textEnd = textStart <= lower.size() ? lower.find('"', textStart) : std::string::npos;
    if (textEnd != std::string::npos)
        m_body.collect(std::string_view(attributes).substr(textStart, textEnd - textStart));
    m_scanner.Find_Close_Of_This_Html_Tag(name);
    return true;
}

void Decoder::skipByTagList(std::string_view name)
{
    if (m_tags.Scan_Tag_List(name) == TagList::kSkipToClosingTag && m_scanner.Find_Closing_Html_Tag(name) >= 0)
        return;
    m_scanner.Find_Close_Of_This_Html_Tag(name);
}

} // namespace keyloom::html
