#include "words/FilterDictionary.h"

#include "base/ByteText.h"
#include "words/EntryReader.h"
#include "words/WordHashIndex.h"

#include <algorithm>

namespace keyloom::words {

namespace {

// The piece without its leading and trailing spaces (code 32 only), as
// trimSpaces gives it, without a copy.
std::string_view trimSpaces(std::string_view piece)
{
    const std::size_t first = piece.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return piece.substr(first, piece.find_last_not_of(' ') - first + 1);
}

// Progress is reported at the first piece end after this many bytes of text.
constexpr std::size_t kBytesBetweenReports = 4096;

} // namespace

std::array<std::int32_t, 256> FilterDictionary::emptyRange()
{
    std::array<std::int32_t, 256> range;
    range.fill(-1);
    return range;
}

void FilterDictionary::loadStandard(const std::string& standardDictionaryFile, base::Progress& progress)
{
    filterWords.clear();
    loadFile(standardDictionaryFile, "");
    resort(progress);
}

void FilterDictionary::loadDefault(const std::string& file, std::string& defaultSetting, base::Progress& progress)
{
    defaultSetting = file;
    loadFile(file, "");
    resort(progress);
}

bool FilterDictionary::loadFile(const std::string& file, const std::string& startText)
{
    if (file.empty() || !base::fileExists(file))
        return false;
    const std::optional<std::string> bytes = base::readWholeFile(file);
    if (!bytes)
        return false;
    std::string text = startText;
    forEachEntry(*bytes, [&text](std::string_view field) {
        text += field;
        text += base::kCrLf;
    });
    boxText = std::move(text);
    return true;
}

bool FilterDictionary::saveFile(const std::string& file, const base::FileWriter& writer) const
{
    if (file.empty())
        return false;
    return writer.write(file, boxText + std::string(base::kCrLf));
}

void FilterDictionary::resort(base::Progress& progress)
{
    // Pieces end at a comma or a CR LF pair; a lone CR or LF stays inside a
    // word. The box text gets a final CR LF, so every piece has its end.
    std::string text = base::toLowerAscii(boxText);
    text += base::kCrLf;

    // Doubles are dropped as the pieces come, so the sort only sees distinct
    // words (a large file often repeats its words). The pieces are gathered
    // apart from the array, which is replaced only once every piece is read:
    // a cancelled resort leaves the old array whole.
    const auto total = static_cast<std::int64_t>(text.size());
    std::vector<std::string> distinct;
    WordHashIndex seen;
    std::size_t start = 0;
    std::size_t nextReport = 0;
    for (std::size_t p = 0; p < text.size(); ++p) {
        const bool comma = text[p] == ',';
        if (!comma && !(text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n'))
            continue;
        const std::string_view piece = trimSpaces(std::string_view(text).substr(start, p - start));
        if (!piece.empty() && seen.findOrAdd(piece, static_cast<std::int64_t>(distinct.size()), distinct) < 0)
            distinct.emplace_back(piece);
        if (p >= nextReport) {
            progress.step(static_cast<std::int64_t>(p), total);
            nextReport = p + kBytesBetweenReports;
        }
        if (!comma)
            ++p;
        start = p + 1;
    }
    progress.step(total, total);

    filterWords.clear();
    for (std::string& word : distinct)
        addWord(std::move(word));
    sortWords();
    removeDoubles();
    buildFirstByteRanges(static_cast<std::int64_t>(filterWords.size()) - 1);
    writeWordsToBox();
}

void FilterDictionary::addWord(std::string word)
{
    if (!word.empty())
        filterWords.push_back(std::move(word));
}

// std::string compares through char_traits<char>, which orders bytes as
// unsigned values: ascending character codes, a proper prefix before its
// extensions, equal words side by side.
void FilterDictionary::sortWords()
{
    std::sort(filterWords.begin(), filterWords.end());
    buildFirstByteRanges(static_cast<std::int64_t>(filterWords.size()) - 1);
}

void FilterDictionary::removeDoubles()
{
    std::vector<std::string>& words = filterWords;
    if (words.size() < 2)
        return;
    words.erase(std::unique(words.begin(), words.end()), words.end());
    words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
}

void FilterDictionary::buildFirstByteRanges(std::int64_t lastIndex)
{
    rangeStart.fill(-1);
    rangeEnd.fill(-1);
    const std::int64_t last = std::min<std::int64_t>(lastIndex, static_cast<std::int64_t>(filterWords.size()) - 1);
    for (std::int64_t i = 0; i <= last; ++i) {
        const std::string& word = filterWords[static_cast<std::size_t>(i)];
        if (word.empty())
            continue; // no first character to index it by
        const auto code = static_cast<unsigned char>(word.front());
        if (rangeStart[code] == -1)
            rangeStart[code] = static_cast<std::int32_t>(i);
        rangeEnd[code] = static_cast<std::int32_t>(i);
    }
}

void FilterDictionary::writeWordsToBox()
{
    std::string text;
    for (const std::string& word : filterWords) {
        text += word;
        text += base::kCrLf;
    }
    boxText = std::move(text);
}

} // namespace keyloom::words
