/*
 * Splits UTF-8 into words and brings them to a form that can be compared. The cutter scans bytes
 * once, classifying them by table or by ICU properties, and then fills one shared word record:
 * ASCII words are viewed in place or lower-cased in a scratch buffer, others come from a cache of
 * converted spellings. That conversion is the same function offered for keywords, so both sides of
 * a comparison get the same form.
 */
#include "text/UnicodeWords.h"

#include "text/Conversion.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <unordered_map>

namespace keyloom::text {

namespace {

bool isLetterOrMark(UChar32 c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0; }

// Symbols are not punctuation in Unicode, so "+" or "$" does not break a word by itself.
bool isBreak(UChar32 c)
{
    // U+FEFF: a byte-order mark left in front of a page's text.
    return u_isUWhiteSpace(c) || (U_GET_GC_MASK(c) & U_GC_P_MASK) != 0 || c == 0xFEFF;
}

constexpr std::uint8_t kBreak = 1;
constexpr std::uint8_t kLetter = 2;

// The kinds of the two-byte UTF-8 characters (U+0080..U+07FF: the Latin,
// Greek, Cyrillic, Hebrew and Arabic letters), looked up instead of asked.
const std::array<std::uint8_t, 0x800>& twoByteKinds()
{
    // Built once, on first use. Entries below 0x80 stay 0, as ASCII bytes are classified by the
    // cutter's own table.
    static const std::array<std::uint8_t, 0x800> kinds = [] {
        std::array<std::uint8_t, 0x800> table{};
        for (UChar32 c = 0x80; c < 0x800; ++c)
            table[static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>((isBreak(c) ? kBreak : 0) | (isLetterOrMark(c) ? kLetter : 0));
        return table;
    }();
    return kinds;
}

std::uint8_t kindOf(UChar32 c)
{
    if (c < 0x800)
        return twoByteKinds()[static_cast<std::size_t>(c)];
    return static_cast<std::uint8_t>((isBreak(c) ? kBreak : 0) | (isLetterOrMark(c) ? kLetter : 0));
}

} // namespace

// Each distinct non-ASCII spelling of a page, with its folded and composed form.
struct UnicodeWordCutter::Remembered {
    struct Form {
        std::string text;
        std::size_t characters; // folding and composing may change the count: "e" + U+0301 is one "é"
    };
    // Lets the map be searched with a string_view, so a repeated word costs no string allocation.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // Keyed by the spelling as it stands in the text. Entries keep their address when the map
    // grows, so a word's view into a stored form survives later insertions.
    std::unordered_map<std::string, Form, Hash, std::equal_to<>> comparable;
};

constexpr std::uint8_t kAsciiDelimiter = 1;
constexpr std::uint8_t kAsciiNotLetter = 2;
constexpr std::uint8_t kAsciiUpper = 4;

UnicodeWordCutter::UnicodeWordCutter(std::string_view asciiDelimiters, bool foldCase)
    : m_foldCase(foldCase), m_remembered(std::make_unique<Remembered>())
{
    for (unsigned char c = 0; c < 128; ++c) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        m_asciiKind[c] = static_cast<std::uint8_t>((lower || upper ? 0 : kAsciiNotLetter) | (upper ? kAsciiUpper : 0));
        // Control characters, space, DEL and ASCII punctuation delimit whatever the caller passes;
        // the given delimiters can add to this set but not take from it.
        if (c <= ' ' || c == 127 || ((U_GET_GC_MASK(c) & U_GC_P_MASK) != 0))
            m_asciiKind[c] |= kAsciiDelimiter;
    }
    // Bytes from 128 up are skipped: the table has no entry for them, and they are parts of longer
    // characters.
    for (char c : asciiDelimiters)
        if (static_cast<unsigned char>(c) < 128)
            m_asciiKind[static_cast<unsigned char>(c)] |= kAsciiDelimiter;
}

// Defined here, where Remembered is complete, because unique_ptr needs the full type to delete it.
UnicodeWordCutter::~UnicodeWordCutter() = default;

// `at` is both input and output: it enters as the place to start and leaves just past the
// delimiter that ended the word, or at the end of the text. In "a, b" the first call takes "a" and
// leaves 2; the second passes the space and takes "b".
bool UnicodeWordCutter::nextWord(std::string_view utf8, std::size_t& at, WordForm form)
{
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    auto i = static_cast<int32_t>(at);
    while (i < length) {
        const int32_t start = i;
        bool ascii = true;
        bool lettersOnly = true;
        std::uint8_t asciiKinds = 0;
        // `i` will mark the end of the word and `next` the place to resume, which differ when a
        // delimiter stops the scan.
        int32_t next = i;
        while (i < length) {
            if (s[i] < 0x80) {
                const std::uint8_t kind = m_asciiKind[s[i]];
                if ((kind & kAsciiDelimiter) != 0) {
                    next = i + 1;
                    break;
                }
                // Gathers the bits of the whole word, so one pass tells whether it holds a
                // non-letter or an upper-case letter.
                asciiKinds |= kind;
                next = ++i;
                continue;
            }
            const int32_t at = i;
            UChar32 c = 0;
            // An ill-formed sequence gives a negative c. Read as U+FFFD, a symbol, it stays inside
            // the word but makes it not letters-only.
            U8_NEXT(s, i, length, c);
            const std::uint8_t kind = kindOf(c < 0 ? 0xFFFD : c);
            if ((kind & kBreak) != 0) {
                next = i;
                // Steps back so that the break character is left out of the word.
                i = at;
                break;
            }
            // Set after the break test, so an ASCII word followed by a Unicode dash still takes
            // the ASCII path.
            ascii = false;
            lettersOnly = lettersOnly && (kind & kLetter) != 0;
            next = i;
        }
        if (i > start) {
            at = static_cast<std::size_t>(next);
            // Counting stops here and leaves m_word as it was.
            if (form == WordForm::Skipped)
                return true;
            const std::string_view word =
                utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
            lettersOnly = lettersOnly && (asciiKinds & kAsciiNotLetter) == 0;
            if (ascii)
                takeAsciiWord(word, lettersOnly, (asciiKinds & kAsciiUpper) != 0);
            else
                takeOtherWord(word, lettersOnly);
            return true;
        }
        // Nothing was collected, so a delimiter stood at the start; going on behind it means that
        // a row of delimiters yields no empty words.
        i = next;
    }
    at = utf8.size();
    return false;
}

void UnicodeWordCutter::takeAsciiWord(std::string_view word, bool lettersOnly, bool hasUpperCase)
{
    m_word.lettersOnly = lettersOnly;
    m_word.characters = word.size();
    // Without a change of case the word is a view into the caller's text, which must outlive its
    // use; otherwise it views m_scratch, which the next folded word overwrites.
    if (!m_foldCase || !hasUpperCase) {
        m_word.text = word;
        return;
    }
    m_scratch.assign(word);
    for (char& c : m_scratch)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    m_word.text = m_scratch;
}

void UnicodeWordCutter::takeOtherWord(std::string_view word, bool lettersOnly)
{
    auto found = m_remembered->comparable.find(word);
    if (found == m_remembered->comparable.end()) {
        std::string form = comparableText(word, m_foldCase);
        // Counted on the finished form, since "ß" folds to "ss" and goes from one character to
        // two. It must come before the move below empties `form`.
        const std::size_t characters = countCharacters(form);
        found =
            m_remembered->comparable.emplace(std::string(word), Remembered::Form{std::move(form), characters}).first;
    }
    m_word.text = found->second.text;
    m_word.characters = found->second.characters;
    // Taken from the scan of the original spelling, not from the cached form.
    m_word.lettersOnly = lettersOnly;
}

namespace {

std::string comparableRun(std::string_view utf8, bool foldCase)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Folding comes before normalizing because it can leave text that is no longer in NFC.
    if (foldCase)
        text.foldCase();
    if (U_SUCCESS(status) && !nfc->isNormalized(text, status)) {
        // Clears an error from the check itself, so that normalize still runs; if that fails too,
        // the text stays folded but not composed.
        status = U_ZERO_ERROR;
        icu::UnicodeString normal = nfc->normalize(text, status);
        if (U_SUCCESS(status))
            text = normal;
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

void appendAscii(std::string& out, std::string_view ascii, bool foldCase)
{
    // Text already in `out` is finished, so folding starts at the newly added part.
    const std::size_t start = out.size();
    out.append(ascii);
    if (foldCase)
        for (std::size_t i = start; i < out.size(); ++i)
            if (out[i] >= 'A' && out[i] <= 'Z')
                out[i] = static_cast<char>(out[i] + ('a' - 'A'));
}

bool isAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

} // namespace

// ASCII is in NFC and folds to its lower case by itself; only the runs of
// other characters go through ICU, each with the ASCII character before it,
// which a combining mark may compose with ("e" + U+0301). No ASCII character
// composes with what stands before it, so the runs are independent. A page
// repeats its words: the forms of short runs are remembered.
std::string comparableText(std::string_view utf8, bool foldCase)
{
    constexpr std::size_t kLongestRemembered = 64;
    std::string out;
    out.reserve(utf8.size());
    // The keys are views into `utf8`, which outlives this map.
    std::unordered_map<std::string_view, std::string> formOfRun;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t other = at;
        while (other < utf8.size() && isAscii(utf8[other]))
            ++other;
        if (other == utf8.size()) {
            appendAscii(out, utf8.substr(at), foldCase);
            break;
        }
        // For "cafe" + U+0301 + "s", "caf" is copied as ASCII, the run is "e" with its mark, and
        // the next round starts at "s". No ASCII character is there to take when the text itself
        // opens with a non-ASCII one.
        const std::size_t runStart = other > at ? other - 1 : other;
        appendAscii(out, utf8.substr(at, runStart - at), foldCase);
        std::size_t runEnd = other;
        while (runEnd < utf8.size() && !isAscii(utf8[runEnd]))
            ++runEnd;
        const std::string_view run = utf8.substr(runStart, runEnd - runStart);
        // Measured in bytes, with the leading ASCII character included; longer runs are converted
        // afresh each time.
        if (run.size() > kLongestRemembered) {
            out.append(comparableRun(run, foldCase));
        } else {
            auto found = formOfRun.find(run);
            if (found == formOfRun.end())
                found = formOfRun.emplace(run, comparableRun(run, foldCase)).first;
            out.append(found->second);
        }
        at = runEnd;
    }
    return out;
}

} // namespace keyloom::text
