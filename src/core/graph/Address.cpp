#include "graph/Address.h"

#include "graph/UriScratchMemory.h"

#include <uriparser/Uri.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace keyloom::graph {

namespace {

// A parsed address that frees itself, its parts in the given memory (the
// system's allocator when none).
class ParsedUri {
public:
    explicit ParsedUri(UriMemoryManager* memory = nullptr) : m_memory(memory) {}
    ~ParsedUri() { uriFreeUriMembersMmA(&m_uri, m_memory); }
    ParsedUri(const ParsedUri&) = delete;
    ParsedUri& operator=(const ParsedUri&) = delete;

    // The parsed address points into its text, which it keeps.
    bool parse(std::string text)
    {
        m_text = std::move(text);
        const char* errorAt = nullptr;
        return uriParseSingleUriExMmA(&m_uri, m_text.data(), m_text.data() + m_text.size(), &errorAt, m_memory) ==
               URI_SUCCESS;
    }
    UriUriA* get() { return &m_uri; }
    UriMemoryManager* memory() const { return m_memory; }

private:
    UriMemoryManager* m_memory;
    std::string m_text;
    UriUriA m_uri{};
};

std::string rangeText(const UriTextRangeA& range)
{
    if (!range.first || !range.afterLast)
        return {};
    return std::string(range.first, range.afterLast);
}

std::string toText(const UriUriA* uri)
{
    int length = 0;
    if (uriToStringCharsRequiredA(uri, &length) != URI_SUCCESS)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0'); // written with its terminating zero
    if (uriToStringA(text.data(), uri, length + 1, nullptr) != URI_SUCCESS)
        return {};
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

std::string trimmed(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // Browsers drop tabs and line breaks inside an address as well.
    if (text.find_first_of("\t\n\r") == std::string_view::npos)
        return std::string(text);
    std::string result;
    for (char c : text)
        if (c != '\t' && c != '\n' && c != '\r')
            result += c;
    return result;
}

// Whether a byte may not stand in an address as it is: a space, a control, one outside ASCII, ...
constexpr bool escaped(unsigned char c)
{
    return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' ||
           c == '{' || c == '|' || c == '}';
}

// The same, looked up: every link's every byte is asked.
constexpr auto kEscaped = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = escaped(static_cast<unsigned char>(c));
    return table;
}();

bool needsEscape(unsigned char c) { return kEscaped[c]; }

// Spaces and other bytes an address may not hold, percent-encoded, as browsers send them.
std::string escapedForParse(std::string text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    if (std::none_of(text.begin(), text.end(), [](char c) { return needsEscape(static_cast<unsigned char>(c)); }))
        return text; // most addresses: every byte as it is
    std::string result;
    for (unsigned char c : text) {
        if (needsEscape(c)) {
            result += '%';
            result += hex[c >> 4];
            result += hex[c & 15];
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

} // namespace

namespace {

// The reference is trimmed already.
std::optional<ResolvedAddress> resolveAgainst(UriUriA* base, std::string reference)
{
    UriScratchScope scratch; // declared first: released after both addresses below
    ParsedUri referenceUri(scratch.manager());
    if (!referenceUri.parse(escapedForParse(std::move(reference))))
        return std::nullopt;
    ParsedUri absolute(scratch.manager());
    if (uriAddBaseUriExMmA(absolute.get(), referenceUri.get(), base, URI_RESOLVE_STRICTLY, scratch.manager()) !=
        URI_SUCCESS)
        return std::nullopt;
    // Normalised as uriNormalizeSyntaxA does, every part; most addresses need nothing done, and
    // asking first spares the copy of every part that normalising makes.
    unsigned unnormalised = 0;
    if (uriNormalizeSyntaxMaskRequiredExA(absolute.get(), &unnormalised) != URI_SUCCESS ||
        unnormalised != URI_NORMALIZED)
        uriNormalizeSyntaxExMmA(absolute.get(), static_cast<unsigned>(-1), scratch.manager());
    std::string scheme = rangeText(absolute.get()->scheme);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https")
        return std::nullopt;
    ResolvedAddress result;
    result.hasFragment = absolute.get()->fragment.first != nullptr;
    result.fragment = percentDecoded(rangeText(absolute.get()->fragment));
    // Written without its fragment; the range is put back so that the memory
    // normalising may have given it is freed with the rest.
    const UriTextRangeA fragment = absolute.get()->fragment;
    absolute.get()->fragment = UriTextRangeA{nullptr, nullptr};
    result.resource = toText(absolute.get());
    absolute.get()->fragment = fragment;
    if (result.resource.empty())
        return std::nullopt;
    return result;
}

} // namespace

struct AddressResolver::Parsed {
    ParsedUri uri;
    bool valid = false;
};

AddressResolver::AddressResolver(std::string base) : m_base(std::make_unique<Parsed>())
{
    m_base->valid = m_base->uri.parse(escapedForParse(base));
    if (m_base->valid)
        m_self = resolveAgainst(m_base->uri.get(), "");
}

AddressResolver::~AddressResolver() = default;

std::optional<ResolvedAddress> AddressResolver::resolve(std::string_view reference) const
{
    if (!m_base->valid)
        return std::nullopt;
    std::string cleaned = trimmed(reference);
    if (!cleaned.empty() && cleaned.front() == '#' && m_self &&
        cleaned.find_first_of(" \"<>\\^`{|}") == std::string::npos) {
        ResolvedAddress result{m_self->resource, percentDecoded(std::string_view(cleaned).substr(1)), true};
        return result;
    }
    return resolveAgainst(m_base->uri.get(), std::move(cleaned));
}

std::optional<ResolvedAddress> resolveAddress(std::string_view base, std::string_view reference)
{
    return AddressResolver(std::string(base)).resolve(reference);
}

std::string percentDecoded(std::string_view text)
{
    std::string copy(text);
    copy.push_back('\0');
    const char* end = uriUnescapeInPlaceExA(copy.data(), URI_FALSE, URI_BR_DONT_TOUCH);
    copy.resize(static_cast<std::size_t>(end - copy.data()));
    return copy;
}

std::string percentEncodedPath(std::string_view path)
{
    std::string result;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string segment(path.substr(start, slash - start));
        std::vector<char> escaped(segment.size() * 6 + 1);
        const char* end = uriEscapeA(segment.c_str(), escaped.data(), URI_FALSE, URI_FALSE);
        result.append(static_cast<const char*>(escaped.data()), end);
        if (slash == path.size())
            break;
        result += '/';
        start = slash + 1;
    }
    return result;
}

} // namespace keyloom::graph
