/*
 * Decodes one META tag into the table entries it names. decodeMetaTag takes the attribute text,
 * makes a lower-case copy for matching and collects what follows each "name=", so that testing the
 * entries needs no new search. The first matching entry triggers the content lookup, and skipTag
 * is called only once there is a value. Offsets found in the lower-case copy are used to cut the
 * original text, so the two must line up byte for byte.
 */
#include "html/MetaTagDecoder.h"

#include "base/ByteText.h"

#include <array>

namespace keyloom::html {

namespace {

// A content key and the byte that ends its value. The bare "content=" is also the start of both
// quoted forms, so it has to stay last: tried first, it would cut content="a b" at the space and
// yield "a with its quote.
struct ContentKey {
    std::string_view key;
    char end;
};

// Searched in this order; the first key present decides how the value ends.
constexpr std::array<ContentKey, 3> kContentKeys = {{
    {"content=\"", '"'},
    {"content='", '\''},
    {"content=", ' '},
}};

constexpr std::string_view kNameKey = "name=";

} // namespace

MetaTagDecoder::MetaTagDecoder(DocumentCache& cache, CacheScanner& scanner, MetaTagTable& table)
    : m_cache(cache), m_scanner(scanner), m_table(table)
{
}

std::optional<std::string> MetaTagDecoder::contentValue(std::string_view attributes, std::string_view lower)
{
    for (const ContentKey& content : kContentKeys) {
        const std::size_t at = lower.find(content.key);
        if (at == std::string_view::npos)
            continue;
        const std::string_view rest = attributes.substr(at + content.key.size());
        const std::size_t end = rest.find(content.end);
        // A missing end gives up at once; a shorter key is not tried in its place.
        if (end == std::string_view::npos)
            return std::nullopt;
        return base::trimSpaces(rest.substr(0, end));
    }
    return std::nullopt;
}

void MetaTagDecoder::findNameValues(std::string_view lower, std::vector<std::string_view>& values)
{
    values.clear();
    // Each view runs to the end of the text, not of the value, which is why namesEntry tests
    // prefixes. The views point into `lower` and must not outlive it.
    for (std::size_t at = lower.find(kNameKey); at != std::string_view::npos; at = lower.find(kNameKey, at + 1))
        values.push_back(lower.substr(at + kNameKey.size()));
}

// Every name key starts with "name=", so looking at what follows each "name="
// answers the three substring tests at once.
bool MetaTagDecoder::namesEntry(const std::vector<std::string_view>& nameValues, const MetaTagEntry& entry)
{
    const std::string_view name = entry.name;
    for (std::string_view value : nameValues) {
        // Unquoted, a prefix is enough: name=authority also names "author".
        if (value.starts_with(name))
            return true;
        const char quote = value.empty() ? '\0' : value.front();
        // The closing quote must follow the name directly. For "title" in quotes the name has 5
        // bytes and the quote is at index 6; the size test keeps that index in range.
        if ((quote == '"' || quote == '\'') && value.substr(1).starts_with(name) && value.size() > name.size() + 1 &&
            value[name.size() + 1] == quote)
            return true;
    }
    return false;
}

bool MetaTagDecoder::namesEntry(std::string_view lower, const MetaTagEntry& entry)
{
    std::vector<std::string_view> values;
    findNameValues(lower, values);
    return namesEntry(values, entry);
}

MetaTagDecoder::Result MetaTagDecoder::decodeMetaTag(std::string_view tagName)
{
    Result result;
    // Taken before skipTag moves the cursor, as this is the start of the span.
    const std::int64_t tagStart = m_cache.cursor;
    const std::string attributes = m_scanner.attributeText(tagName);
    const std::string lower = base::toLowerAscii(attributes);
    findNameValues(lower, m_nameValues);

    std::optional<std::string> value;
    // An empty `value` could mean "not looked yet" or "looked and found none"; the flag tells them
    // apart.
    bool valueLooked = false;
    std::int64_t tagEnd = -1;
    for (MetaTagEntry& entry : m_table.entries) {
        if (!namesEntry(m_nameValues, entry))
            continue;
        if (!valueLooked) {
            value = contentValue(attributes, lower);
            valueLooked = true;
        }
        if (!value)
            break; // the value does not depend on the entry: no other entry can get one
        if (tagEnd < 0) {
            m_scanner.skipTag(tagName);
            tagEnd = m_cache.cursor;
        }
        entry.value = *value;
        entry.startPos = tagStart;
        entry.endPos = tagEnd;
        result.recognised = true;
        if (entry.name == "description")
            result.descriptionDecoded = true;
    }
    // An entry is recognised only after `value` was found, so the dereference holds. The move
    // waits until the entries have their copies.
    if (result.recognised)
        result.value = std::move(*value);
    return result;
}

} // namespace keyloom::html
