#include "readability/Syllables.h"

#include <hyphen.h>
#include <unicode/ucnv.h>

#include "text/Conversion.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <vector>

namespace keyloom::readability {

// libhyphen only reads a loaded HyphenDict, so threads hyphenate with it at
// once; the converter holds state, so it converts one word at a time.
struct SyllableCounter::Dictionary {
    HyphenDict* patterns = nullptr;
    UConverter* converter = nullptr; // to the character set the patterns are written in
    std::mutex converterUse;
    bool utf8 = false;       // patterns in UTF-8: a word needs no converting
    bool singleByte = false; // every character is one byte in the patterns' set
    ~Dictionary()
    {
        if (patterns)
            hnj_hyphen_free(patterns);
        if (converter)
            ucnv_close(converter);
    }
};

std::string hyphenationFile(const std::string& folder, const std::string& language)
{
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::string prefix = "hyph_" + language;
        if (name.starts_with(prefix) && name.ends_with(".dic") &&
            (name.size() == prefix.size() + 4 || name[prefix.size()] == '_'))
            names.push_back(name);
    }
    if (names.empty())
        return {};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return (std::filesystem::path(folder) / names.front()).string();
}

SyllableCounter::SyllableCounter(const std::string& language, const std::string& folder)
{
    const std::string file = hyphenationFile(folder, language);
    if (file.empty())
        return;
    auto dictionary = std::make_unique<Dictionary>();
    dictionary->patterns = hnj_hyphen_load(file.c_str());
    if (!dictionary->patterns)
        return;
    UErrorCode status = U_ZERO_ERROR;
    dictionary->converter = ucnv_open(dictionary->patterns->cset, &status);
    if (U_FAILURE(status))
        return;
    dictionary->utf8 = ucnv_getType(dictionary->converter) == UCNV_UTF8;
    dictionary->singleByte = ucnv_getMaxCharSize(dictionary->converter) == 1;
    m_dictionary = std::move(dictionary);
}

SyllableCounter::~SyllableCounter() = default;

namespace {

bool isVowel(char32_t c)
{
    static constexpr std::u32string_view vowels = U"aeiouyàáâãäåæèéêëìíîïòóôõöøùúûüýÿœąęаеёиоуыэюяі";
    return vowels.find(c) != std::u32string_view::npos;
}

std::size_t vowelCount(std::string_view word)
{
    std::size_t vowels = 0;
    for (std::size_t pos = 0; pos < word.size();)
        vowels += isVowel(text::nextCodePoint(word, pos)) ? 1 : 0;
    return vowels;
}

} // namespace

// The bytes one character (in UTF-8) takes in the patterns' character set, at least one.
std::size_t SyllableCounter::encodedSize(std::string_view character, Dictionary& dictionary)
{
    if (dictionary.utf8)
        return character.size();
    if (dictionary.singleByte)
        return 1;
    char buffer[8];
    UErrorCode status = U_ZERO_ERROR;
    const std::lock_guard lock(dictionary.converterUse);
    ucnv_reset(dictionary.converter);
    const int32_t n = ucnv_fromAlgorithmic(dictionary.converter, UCNV_UTF8, buffer, sizeof buffer, character.data(),
                                           static_cast<int32_t>(character.size()), &status);
    return U_FAILURE(status) || n <= 0 ? 1 : static_cast<std::size_t>(n);
}

// The points that part the word between syllables: with no minimum at the
// word's ends the patterns also part off a lone consonant ("h-und"), so a
// point is kept only when a vowel stands on both of its sides.
std::size_t SyllableCounter::syllablePoints(std::string_view word, const std::vector<std::size_t>& cuts,
                                            std::size_t encodedLength, Dictionary& dictionary)
{
    // The vowels' places, in the patterns' encoding: each character's encoded length.
    std::vector<bool> vowelAt(encodedLength, false);
    std::size_t at = 0;
    for (std::size_t pos = 0; pos < word.size() && at < encodedLength;) {
        const std::size_t start = pos;
        const char32_t c = text::nextCodePoint(word, pos);
        const std::size_t size = encodedSize(word.substr(start, pos - start), dictionary);
        for (std::size_t k = 0; k < size && at < encodedLength; ++k)
            vowelAt[at++] = isVowel(c);
    }
    std::size_t kept = 0;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= cuts.size(); ++i) {
        const std::size_t end = i < cuts.size() ? cuts[i] : encodedLength;
        const bool partHasVowel =
            std::any_of(vowelAt.begin() + static_cast<std::ptrdiff_t>(partStart),
                        vowelAt.begin() + static_cast<std::ptrdiff_t>(end), [](bool v) { return v; });
        if (i < cuts.size()) {
            if (partHasVowel) {
                const bool restHasVowel = std::any_of(vowelAt.begin() + static_cast<std::ptrdiff_t>(end), vowelAt.end(),
                                                      [](bool v) { return v; });
                if (restHasVowel) {
                    ++kept;
                    partStart = end;
                }
            }
        }
    }
    return kept;
}

std::size_t SyllableCounter::syllables(std::string_view word) const
{
    if (!m_dictionary || word.empty())
        return 1;
    // A point is kept only between two vowels: with fewer the word has one
    // syllable, whatever the patterns say. (In a multi-byte set other than
    // UTF-8 a point could fall inside a vowel's bytes, so those are hyphenated.)
    if ((m_dictionary->utf8 || m_dictionary->singleByte) && vowelCount(word) < 2)
        return 1;
    // libhyphen reads the word up to its terminating zero.
    std::vector<char> encoded(word.size() * 4 + 8);
    int32_t length = 0;
    if (m_dictionary->utf8) { // the word is in UTF-8 already
        std::copy(word.begin(), word.end(), encoded.begin());
        length = static_cast<int32_t>(word.size());
    } else {
        UErrorCode status = U_ZERO_ERROR;
        const std::lock_guard lock(m_dictionary->converterUse);
        ucnv_reset(m_dictionary->converter);
        length = ucnv_fromAlgorithmic(m_dictionary->converter, UCNV_UTF8, encoded.data(),
                                      static_cast<int32_t>(encoded.size()), word.data(),
                                      static_cast<int32_t>(word.size()), &status);
        if (U_FAILURE(status))
            return 1;
    }
    if (length <= 0)
        return 1;
    std::vector<char> hyphens(static_cast<std::size_t>(length) + 5);
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    const bool hyphenated = hnj_hyphen_hyphenate3(m_dictionary->patterns, encoded.data(), length, hyphens.data(),
                                                  nullptr, &rep, &pos, &cut, 1, 1, 1, 1) == 0;
    std::size_t points = 0;
    if (hyphenated) {
        // UTF-8 patterns mark points per byte: only a lead byte's mark counts.
        const bool utf8 = m_dictionary->patterns->utf8;
        std::vector<std::size_t> cuts; // byte lengths of the word's parts, in the patterns' encoding
        for (int32_t i = 0; i + 1 < length; ++i)
            if ((hyphens[i] & 1) && (!utf8 || (static_cast<unsigned char>(encoded[i + 1]) & 0xC0) != 0x80))
                cuts.push_back(static_cast<std::size_t>(i + 1));
        points = syllablePoints(word, cuts, static_cast<std::size_t>(length), *m_dictionary);
    }
    if (rep) {
        for (int32_t i = 0; i < length; ++i)
            free(rep[i]);
        free(rep);
    }
    free(pos);
    free(cut);
    return points + 1;
}

} // namespace keyloom::readability

namespace keyloom::readability {

namespace {

// The counters of the process, by language and folder, each loaded once.
class SyllableCounters {
public:
    std::shared_future<const SyllableCounter*> counter(const std::string& language, const std::string& folder,
                                                       std::launch how)
    {
        const std::lock_guard lock(m_mutex);
        auto& found = m_counters[{language, folder}];
        if (!found.valid())
            found = std::async(how, [this, language, folder] { return load(language, folder); }).share();
        return found;
    }

private:
    const SyllableCounter* load(const std::string& language, const std::string& folder)
    {
        auto counter = std::make_unique<SyllableCounter>(language, folder);
        const std::lock_guard lock(m_mutex);
        return m_loaded.emplace_back(std::move(counter)).get();
    }

    std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, std::shared_future<const SyllableCounter*>> m_counters;
    std::vector<std::unique_ptr<SyllableCounter>> m_loaded;
};

// Never destroyed: the patterns stay until the process ends, with no work at its exit.
SyllableCounters& counters()
{
    static auto* all = new SyllableCounters;
    return *all;
}

} // namespace

const SyllableCounter& sharedSyllableCounter(const std::string& language, const std::string& folder)
{
    return *counters().counter(language, folder, std::launch::deferred).get();
}

void preloadSyllableCounter(const std::string& language, const std::string& folder)
{
    counters().counter(language, folder, std::launch::async);
}

} // namespace keyloom::readability
