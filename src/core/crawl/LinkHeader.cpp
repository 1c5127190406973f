/*
 * Splits a Link header value into entries with a small hand-written reader, and offers the rel
 * lookup and address resolution that go with them. readLinkHeader calls next until it reports the
 * end, and all the reader's helpers advance one shared position, m_at. Each entry is a target in
 * angle brackets followed by parameters, and commas inside quotes or brackets do not end it. rel
 * values are stored lower case with single spaces, the form hasRel relies on.
 */
#include "crawl/LinkHeader.h"

#include "base/ByteText.h"
#include "graph/Address.h"

#include <optional>

namespace keyloom::crawl {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// The words of a rel value, lower case, one space between them.
std::string relList(std::string_view value)
{
    std::string list;
    bool gap = false;
    for (const char c : value) {
        if (isSpace(c) || c == '\n' || c == '\r') {
            // The space is written only when another word follows, so leading, trailing and
            // repeated blanks vanish: "  Canonical   Alternate " becomes "canonical alternate".
            gap = !list.empty();
            continue;
        }
        if (gap)
            list += ' ';
        gap = false;
        list += base::lowerAscii(c);
    }
    return list;
}

// Walks one header value; each call reads on from where the last one stopped.
class LinkHeaderReader {
public:
    explicit LinkHeaderReader(std::string_view text) : m_text(text) {}

    // An empty result has two meanings: with done true the text is used up, with done false a
    // malformed entry was passed over and the caller should go on. Each call that is not done
    // moves m_at forward, so the caller's loop ends.
    std::optional<LinkHeaderEntry> next(std::string_view pageAddress, bool& done)
    {
        skipSeparators();
        // The test is >= because skipToNextEntry can leave m_at one past the end, when a backslash
        // inside quotes is the last character.
        done = m_at >= m_text.size();
        if (done)
            return std::nullopt;
        if (m_text[m_at] != '<') {
            skipToNextEntry();
            return std::nullopt;
        }
        // Searching straight for the bracket keeps commas and semicolons within the address from
        // splitting it.
        const std::size_t close = m_text.find('>', m_at + 1);
        if (close == std::string_view::npos) {
            // Without a closing bracket no later entry can be told apart, so the rest of the value
            // is given up.
            m_at = m_text.size();
            return std::nullopt;
        }
        LinkHeaderEntry entry;
        // For "</fr/>" with m_at 0, close is 5 and the four characters "/fr/" are resolved.
        entry.target = normalisedAddress(pageAddress, m_text.substr(m_at + 1, close - m_at - 1));
        m_at = close + 1;
        readParameters(entry);
        return entry;
    }

private:
    // Reads parameters up to the entry's end. The comma is left in place for skipSeparators, and
    // each round consumes at least a semicolon, so an empty parameter as in ";;" does no harm.
    void readParameters(LinkHeaderEntry& entry)
    {
        bool haveRel = false;
        bool haveHreflang = false;
        for (;;) {
            skipSpace();
            if (m_at >= m_text.size() || m_text[m_at] == ',')
                return;
            if (m_text[m_at] != ';') {
                skipToNextEntry(); // text that is no parameter: the entry ends here
                return;
            }
            ++m_at;
            skipSpace();
            const std::string name = base::toLowerAscii(token());
            skipSpace();
            // A parameter without "=" keeps an empty value and still counts as the first of its
            // name: after a bare "rel", a later rel=canonical is ignored.
            std::string value;
            if (m_at < m_text.size() && m_text[m_at] == '=') {
                ++m_at;
                skipSpace();
                value = m_at < m_text.size() && m_text[m_at] == '"' ? quotedString() : token();
            }
            // Only the first rel counts; later ones are ignored, as the RFC asks.
            if (name == "rel" && !haveRel) {
                entry.rel = relList(value);
                haveRel = true;
            } else if (name == "hreflang" && !haveHreflang) {
                entry.hreflang = base::trimWhiteSpace(value);
                haveHreflang = true;
            }
        }
    }

    // Stops before the delimiter and leaves it unread; the result is empty when m_at already
    // stands on one.
    std::string token()
    {
        const std::size_t begin = m_at;
        while (m_at < m_text.size() && !isSpace(m_text[m_at]) && m_text[m_at] != ';' && m_text[m_at] != ',' &&
               m_text[m_at] != '=' && m_text[m_at] != '"')
            ++m_at;
        return std::string(m_text.substr(begin, m_at - begin));
    }

    // At the opening quote; a backslash takes the next character as it is.
    std::string quotedString()
    {
        std::string value;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            const char c = m_text[m_at];
            if (c == '"') {
                ++m_at;
                return value;
            }
            // The backslash is dropped and the next character taken literally, so an escaped quote
            // does not end the string. A backslash at the very end is kept.
            if (c == '\\' && m_at + 1 < m_text.size())
                ++m_at;
            value += m_text[m_at];
        }
        return value; // unterminated: what there is
    }

    void skipSpace()
    {
        while (m_at < m_text.size() && isSpace(m_text[m_at]))
            ++m_at;
    }

    void skipSeparators()
    {
        while (m_at < m_text.size() && (isSpace(m_text[m_at]) || m_text[m_at] == ','))
            ++m_at;
    }

    // Past the next comma that is not inside quotes or a target.
    void skipToNextEntry()
    {
        // Quotes and brackets are tracked so that a comma inside either is not taken for the end
        // of the entry.
        bool inQuotes = false;
        bool inTarget = false;
        for (; m_at < m_text.size(); ++m_at) {
            const char c = m_text[m_at];
            if (inQuotes) {
                if (c == '\\')
                    ++m_at;
                else if (c == '"')
                    inQuotes = false;
            } else if (inTarget) {
                inTarget = c != '>';
            } else if (c == '"') {
                inQuotes = true;
            } else if (c == '<') {
                inTarget = true;
            } else if (c == ',') {
                ++m_at;
                return;
            }
        }
    }

    // A view, so the header value must outlive the reader.
    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

std::vector<LinkHeaderEntry> readLinkHeader(std::string_view value, std::string_view pageAddress)
{
    std::vector<LinkHeaderEntry> entries;
    LinkHeaderReader reader(value);
    for (bool done = false; !done;)
        if (std::optional<LinkHeaderEntry> entry = reader.next(pageAddress, done))
            entries.push_back(std::move(*entry));
    return entries;
}

// Compares whole words, so "alternate" does not match inside a longer relation. For "canonical
// alternate" the words span 0 to 9 and 10 to 19; then at becomes 20, past the size of 19, and the
// loop ends.
bool hasRel(const LinkHeaderEntry& entry, std::string_view rel)
{
    std::size_t at = 0;
    while (at <= entry.rel.size()) {
        const std::size_t end = std::min(entry.rel.find(' ', at), entry.rel.size());
        if (std::string_view(entry.rel).substr(at, end - at) == rel)
            return true;
        at = end + 1;
    }
    return false;
}

std::string normalisedAddress(std::string_view base, std::string_view reference)
{
    const std::string written(base::trimWhiteSpace(reference));
    // A target that cannot be resolved is still returned as text, so its entry is not lost.
    if (const std::optional<graph::ResolvedAddress> resolved = graph::resolveAddress(base, written))
        return resolved->resource;
    return written;
}

} // namespace keyloom::crawl
