#include "words/FilterDictionary.h"

#include "base/ByteText.h"
#include "words/EntryReader.h"
#include "words/WordHashIndex.h"

#include <algorithm>

namespace keyloom::words {

namespace {

// The piece without its leading and trailing spaces (code 32 only), as
// Trim_Spaces_String gives it, without a copy.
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

void FilterDictionary::Build_Filter_Word_Dictionary(const std::string& standardDictionaryFile, base::Progress& progress)
{
    Filter_Word_Dictionary.clear();
    Load_Word_Filter_Dictionary(standardDictionaryFile, "");
    Resort_And_Removed_Doubles_From_Filter_Dictionary(progress);
}

void FilterDictionary::Load_Default_Word_Filters(const std::string& file, std::string& defaultSetting,
                                                 base::Progress& progress)
{
    defaultSetting = file;
    Load_Word_Filter_Dictionary(file, "");
    Resort_And_Removed_Doubles_From_Filter_Dictionary(progress);
}

bool FilterDictionary::Load_Word_Filter_Dictionary(const std::string& file, const std::string& startText)
{
    if (file.empty() || !base::File_Exists(file))
        return false;
    const std::optional<std::string> bytes = base::readWholeFile(file);
    if (!bytes)
        return false;
    std::string text = startText;
    forEachEntry(*bytes, [&text](std::string_view field) {
        text += field;
        text += base::kCrLf;
    });
    WordFiltersPage_WordDictionary = std::move(text);
    return true;
}

bool FilterDictionary::Save_Word_Filter_Dictionary(const std::string& file, const base::FileWriter& writer) const
{
    if (file.empty())
        return false;
    return writer.write(file, WordFiltersPage_WordDictionary + std::string(base::kCrLf));
}

void FilterDictionary::Resort_And_Removed_Doubles_From_Filter_Dictionary(base::Progress& progress)
{
    // Pieces end at a comma or a CR LF pair; a lone CR or LF stays inside a
    // word. The box text gets a final CR LF, so every piece has its end.
    std::string text = base::toLowerAscii(WordFiltersPage_WordDictionary);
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

    Filter_Word_Dictionary.clear();
    for (std::string& word : distinct)
        Add_Word_Filter(std::move(word));
    Sort_Filter_Word_Dictionary();
    Remove_Doubles_Filter_Word_Dictionary();
    Build_Filter_AlphaBet_Range_Pointers(static_cast<std::int64_t>(Filter_Word_Dictionary.size()) - 1);
    SetWordFilter_TextBoxes();
}

void FilterDictionary::Add_Word_Filter(std::string word)
{
    if (!word.empty())
        Filter_Word_Dictionary.push_back(std::move(word));
}

// std::string compares through char_traits<char>, which orders bytes as
// unsigned values: ascending character codes, a proper prefix before its
// extensions, equal words side by side.
void FilterDictionary::Sort_Filter_Word_Dictionary()
{
    std::sort(Filter_Word_Dictionary.begin(), Filter_Word_Dictionary.end());
    Build_Filter_AlphaBet_Range_Pointers(static_cast<std::int64_t>(Filter_Word_Dictionary.size()) - 1);
}

void FilterDictionary::Remove_Doubles_Filter_Word_Dictionary()
{
    std::vector<std::string>& words = Filter_Word_Dictionary;
    if (words.size() < 2)
        return;
    words.erase(std::unique(words.begin(), words.end()), words.end());
    words.erase(std::remove(words.begin(), words.end(), std::string()), words.end());
}

void FilterDictionary::Build_Filter_AlphaBet_Range_Pointers(std::int64_t lastIndex)
{
    Filter_Range_Start.fill(-1);
    Filter_Range_End.fill(-1);
    const std::int64_t last =
        std::min<std::int64_t>(lastIndex, static_cast<std::int64_t>(Filter_Word_Dictionary.size()) - 1);
    for (std::int64_t i = 0; i <= last; ++i) {
        const std::string& word = Filter_Word_Dictionary[static_cast<std::size_t>(i)];
        if (word.empty())
            continue; // no first character to index it by
        const auto code = static_cast<unsigned char>(word.front());
        if (Filter_Range_Start[code] == -1)
            Filter_Range_Start[code] = static_cast<std::int32_t>(i);
        Filter_Range_End[code] = static_cast<std::int32_t>(i);
    }
}

void FilterDictionary::SetWordFilter_TextBoxes()
{
    std::string text;
    for (const std::string& word : Filter_Word_Dictionary) {
        text += word;
        text += base::kCrLf;
    }
    WordFiltersPage_WordDictionary = std::move(text);
}

} // namespace keyloom::words
