#include "text/Conversion.h"
#include "text/UnicodeWords.h"
#include "words/WordTable.h"

#include <algorithm>

namespace keyloom::words {

// The body count of Unicode Words: the body is UTF-8, words are cut at the
// ASCII delimiters and at Unicode white space and punctuation, folded and
// composed by the cutter; the alphanumeric rule asks for letters and marks.
// The words are kept in the page's encoding, as every other text of the page.
void WordTable::cutAndTallyUnicode(std::string_view body, const CharTables& chars, const FilterLookup& filters,
                                   base::Progress& progress)
{
    constexpr std::uint32_t kWordsBetweenReports = 1 << 16;
    std::uint32_t untilReport = kWordsBetweenReports;
    const auto total = static_cast<std::int64_t>(body.size());
    std::string asciiDelimiters;
    for (int c = 0; c < 128; ++c)
        if (chars.isDelimiter(static_cast<unsigned char>(c)))
            asciiDelimiters += static_cast<char>(c);
    text::UnicodeWordCutter cutter(asciiDelimiters, m_forceCase);
    m_tallies.assign(static_cast<std::size_t>(m_list.pool().size()), Tally{});
    m_firstSeen.clear();
    m_list.reserve(body.size() / 6);
    std::int64_t position = 0;
    std::string inPageEncoding;
    const bool utf8Page = m_unicodeWords->kind() == text::Encoding::Kind::Utf8;
    cutter.forEachWord(body, [&](const text::UnicodeWordCutter::Word& found) {
        position += static_cast<std::int64_t>(found.text.size()) + 1;
        if (--untilReport == 0) {
            untilReport = kWordsBetweenReports;
            progress.step(std::min(position, total), total);
        }
        if (found.characters < 2)
            return;
        if (m_ignoreAlphaNumeric && !found.lettersOnly)
            return;
        std::string_view word = found.text;
        if (!utf8Page) {
            bool unencodable = false;
            inPageEncoding = text::fromUtf8(word, *m_unicodeWords, unencodable);
            word = inPageEncoding;
        }
        tally(m_list.appendInterned(word).id, word, filters);
    });
}

} // namespace keyloom::words
