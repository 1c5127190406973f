#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::html {

// The tags whose content the body text leaves out, and how far the decoder
// skips when it meets one: kind 0 (not listed) and 1 skip the tag itself,
// kind 2 skips up to and including the matching closing tag.
class TagList {
public:
    static constexpr std::int16_t kSkipTag = 1;
    static constexpr std::int16_t kSkipToClosingTag = 2;

    TagList();

    // Adds the built-in entries; calling it again appends them a second time.
    void addBuiltInTags();
    void addTag(std::string openTag, std::int16_t kind);

    // The kind of the first entry equal to the lower-cased name; 0 when none.
    std::int16_t skipKind(std::string_view tagName) const;

    std::int64_t tagCount() const { return static_cast<std::int64_t>(m_entries.size()); }

private:
    struct Entry {
        std::string openTag;
        std::int16_t kind;
    };
    // Bit L set: an entry of length L (63: of 63 or more).
    static std::uint64_t lengthBit(std::size_t length) { return std::uint64_t{1} << (length < 63 ? length : 63); }

    std::vector<Entry> m_entries;
    std::uint64_t m_entryLengths = 0;
};

} // namespace keyloom::html
