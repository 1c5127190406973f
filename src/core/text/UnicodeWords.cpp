/*
 * Cuts UTF-8 text into words ready for comparison and, separately, decodes HTML character
 * references. The cutter classifies ASCII bytes through a table built once by its constructor and
 * other characters through ICU categories, then passes each word to an ASCII or a non-ASCII
 * routine. Both fill the one shared word that the caller's callback receives, so the next word
 * overwrites it. Non-ASCII words get their folded, composed form from comparableText, which can
 * also be used on keywords so that both sides match.
 */
#include "text/UnicodeWords.h"

#include "text/Conversion.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace keyloom::text {

namespace {

// Marks count as letters so that a decomposed "e" + U+0301 is still a letters-only word.
bool isLetterOrMark(UChar32 c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0; }

// Symbols are not breaks: a euro sign, for example, stays inside the word and only makes it fail
// the letters-only test.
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
    // Built on the first call; C++ makes the initialisation of a local static happen once even
    // with several threads. Entries below 0x80 stay 0, since ASCII is classified by the cutter's
    // own table.
    static const std::array<std::uint8_t, 0x800> kinds = [] {
        std::array<std::uint8_t, 0x800> table{};
        for (UChar32 c = 0x80; c < 0x800; ++c)
            table[static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>((isBreak(c) ? kBreak : 0) | (isLetterOrMark(c) ? kLetter : 0));
        return table;
    }();
    return kinds;
}

// The code point must not be negative, because it is used as an index; nextWord replaces the
// negative result of a malformed sequence before calling.
std::uint8_t kindOf(UChar32 c)
{
    if (c < 0x800)
        return twoByteKinds()[static_cast<std::size_t>(c)];
    return static_cast<std::uint8_t>((isBreak(c) ? kBreak : 0) | (isLetterOrMark(c) ? kLetter : 0));
}

void appendUtf8(std::string& out, UChar32 c)
{
    char buffer[4];
    int32_t length = 0;
    UBool error = false;
    // For a surrogate or a value above U+10FFFF the macro sets the error flag, and nothing is
    // appended.
    U8_APPEND(buffer, length, 4, c, error);
    if (!error)
        out.append(buffer, static_cast<std::size_t>(length));
}

} // namespace

// Each distinct non-ASCII spelling of a page, with its folded and composed form.
struct UnicodeWordCutter::Remembered {
    struct Form {
        std::string text;
        std::size_t characters; // folding and composing may change the count: "e" + U+0301 is one "é"
    };
    // The transparent hash, together with std::equal_to<>, lets find take a string_view, so a word
    // already remembered is looked up without building a std::string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    // Keyed by the spelling as it stands in the page. Words handed out view the stored text, which
    // works because unordered_map keeps its elements in place when it rehashes. Entries stay until
    // the cutter is destroyed.
    std::unordered_map<std::string, Form, Hash, std::equal_to<>> comparable;
};

constexpr std::uint8_t kAsciiDelimiter = 1;
constexpr std::uint8_t kAsciiNotLetter = 2;
constexpr std::uint8_t kAsciiUpper = 4;

// Fills the ASCII table: "a" gets 0, "A" gets 4, "7" gets 2 and "-" gets 2 | 1 = 3, as it is both
// no letter and a delimiter.
UnicodeWordCutter::UnicodeWordCutter(std::string_view asciiDelimiters, bool foldCase)
    : m_foldCase(foldCase), m_remembered(std::make_unique<Remembered>())
{
    for (unsigned char c = 0; c < 128; ++c) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        m_asciiKind[c] = static_cast<std::uint8_t>((lower || upper ? 0 : kAsciiNotLetter) | (upper ? kAsciiUpper : 0));
        // Only the Unicode punctuation categories are built in. ASCII symbols such as "$", "+" and
        // "=" belong to other categories and end a word only when the caller lists them.
        if (c <= ' ' || c == 127 || ((U_GET_GC_MASK(c) & U_GC_P_MASK) != 0))
            m_asciiKind[c] |= kAsciiDelimiter;
    }
    // Bytes from 128 up are skipped: they would be parts of a multi-byte UTF-8 character, and the
    // table has no place for them.
    for (char c : asciiDelimiters)
        if (static_cast<unsigned char>(c) < 128)
            m_asciiKind[static_cast<unsigned char>(c)] |= kAsciiDelimiter;
}

UnicodeWordCutter::~UnicodeWordCutter() = default;

// Finds the next non-empty word from byte offset `at`, fills m_word and moves `at` to where the
// following call resumes. Returns false, with `at` at the end, when no word is left.
bool UnicodeWordCutter::nextWord(std::string_view utf8, std::size_t& at)
{
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
    // ICU's UTF-8 macros work with int32_t offsets, so the text has to be shorter than 2 GiB.
    const auto length = static_cast<int32_t>(utf8.size());
    auto i = static_cast<int32_t>(at);
    // Each pass tries one stretch between delimiters; an empty one is stepped over. In "a, b" the
    // first call ends at the comma with `at` = 2; the second finds nothing at the space, then
    // takes "b".
    while (i < length) {
        const int32_t start = i;
        bool ascii = true;
        bool lettersOnly = true;
        std::uint8_t asciiKinds = 0;
        int32_t next = i;
        // When this loop ends, i is the end of the word and next is the position after the
        // delimiter that ended it, or the end of the text.
        while (i < length) {
            if (s[i] < 0x80) {
                const std::uint8_t kind = m_asciiKind[s[i]];
                if ((kind & kAsciiDelimiter) != 0) {
                    next = i + 1;
                    break;
                }
                // The bits are only gathered here; one test after the loop then tells whether the
                // word held a non-letter or an upper-case byte.
                asciiKinds |= kind;
                next = ++i;
                continue;
            }
            const int32_t at = i;
            UChar32 c = 0;
            U8_NEXT(s, i, length, c);
            // A malformed sequence counts as U+FFFD, which is neither break nor letter: it stays
            // in the word and clears lettersOnly.
            const std::uint8_t kind = kindOf(c < 0 ? 0xFFFD : c);
            if ((kind & kBreak) != 0) {
                next = i;
                // U8_NEXT has already moved past the break character, so i goes back to its first
                // byte to keep it out of the word.
                i = at;
                break;
            }
            ascii = false;
            lettersOnly = lettersOnly && (kind & kLetter) != 0;
            next = i;
        }
        if (i > start) {
            at = static_cast<std::size_t>(next);
            const std::string_view word =
                utf8.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
            // lettersOnly has followed just the non-ASCII characters so far; the ASCII ones are
            // added from the gathered bits.
            lettersOnly = lettersOnly && (asciiKinds & kAsciiNotLetter) == 0;
            if (ascii)
                takeAsciiWord(word, lettersOnly, (asciiKinds & kAsciiUpper) != 0);
            else
                takeOtherWord(word, lettersOnly);
            return true;
        }
        i = next;
    }
    at = utf8.size();
    return false;
}

// ASCII text is already in NFC and has one byte per character, so only case can need work. Without
// folding, or with no capitals, the word is a view into the caller's text and nothing is copied.
void UnicodeWordCutter::takeAsciiWord(std::string_view word, bool lettersOnly, bool hasUpperCase)
{
    m_word.lettersOnly = lettersOnly;
    m_word.characters = word.size();
    if (!m_foldCase || !hasUpperCase) {
        m_word.text = word;
        return;
    }
    // The scratch string is reused from word to word, which is why the view is good only until the
    // next one.
    m_scratch.assign(word);
    for (char& c : m_scratch)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    m_word.text = m_scratch;
}

void UnicodeWordCutter::takeOtherWord(std::string_view word, bool lettersOnly)
{
    // Composed and decomposed spellings of one word have separate entries, but their stored text
    // is the same.
    auto found = m_remembered->comparable.find(word);
    if (found == m_remembered->comparable.end()) {
        std::string form = comparableText(word, m_foldCase);
        const std::size_t characters = countCharacters(form);
        found =
            m_remembered->comparable.emplace(std::string(word), Remembered::Form{std::move(form), characters}).first;
    }
    m_word.text = found->second.text;
    m_word.characters = found->second.characters;
    m_word.lettersOnly = lettersOnly;
}

// Folding comes before composing because it can leave text that is no longer in NFC. "E" + U+0301
// folds to "e" + U+0301 and then composes to "é"; without folding it becomes "É".
std::string comparableText(std::string_view utf8, bool foldCase)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    if (foldCase)
        text.foldCase();
    // If ICU cannot supply its normalizer, the status stops the test before the pointer is used,
    // and the text is returned without composing.
    if (U_SUCCESS(status) && !nfc->isNormalized(text, status)) {
        status = U_ZERO_ERROR;
        icu::UnicodeString normal = nfc->normalize(text, status);
        if (U_SUCCESS(status))
            text = normal;
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

namespace {

// Names are case-sensitive: "eacute" and "Eacute" are different letters. No entry maps to 0, which
// the decoder uses for "not decoded".
const std::unordered_map<std::string_view, char32_t>& namedReferences()
{
    static const std::unordered_map<std::string_view, char32_t> table = {
        {"amp", '&'},       {"lt", '<'},        {"gt", '>'},        {"quot", '"'},      {"apos", '\''},
        {"nbsp", 0xA0},     {"shy", 0xAD},      {"copy", 0xA9},     {"reg", 0xAE},      {"trade", 0x2122},
        {"hellip", 0x2026}, {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},  {"rsquo", 0x2019},
        {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"laquo", 0xAB},
        {"raquo", 0xBB},    {"euro", 0x20AC},   {"pound", 0xA3},    {"yen", 0xA5},      {"cent", 0xA2},
        {"sect", 0xA7},     {"deg", 0xB0},      {"middot", 0xB7},   {"bull", 0x2022},   {"times", 0xD7},
        {"divide", 0xF7},   {"szlig", 0xDF},    {"iexcl", 0xA1},    {"iquest", 0xBF},   {"ordf", 0xAA},
        {"ordm", 0xBA},     {"agrave", 0xE0},   {"aacute", 0xE1},   {"acirc", 0xE2},    {"atilde", 0xE3},
        {"auml", 0xE4},     {"aring", 0xE5},    {"aelig", 0xE6},    {"ccedil", 0xE7},   {"egrave", 0xE8},
        {"eacute", 0xE9},   {"ecirc", 0xEA},    {"euml", 0xEB},     {"igrave", 0xEC},   {"iacute", 0xED},
        {"icirc", 0xEE},    {"iuml", 0xEF},     {"eth", 0xF0},      {"ntilde", 0xF1},   {"ograve", 0xF2},
        {"oacute", 0xF3},   {"ocirc", 0xF4},    {"otilde", 0xF5},   {"ouml", 0xF6},     {"oslash", 0xF8},
        {"ugrave", 0xF9},   {"uacute", 0xFA},   {"ucirc", 0xFB},    {"uuml", 0xFC},     {"yacute", 0xFD},
        {"thorn", 0xFE},    {"yuml", 0xFF},     {"Agrave", 0xC0},   {"Aacute", 0xC1},   {"Acirc", 0xC2},
        {"Atilde", 0xC3},   {"Auml", 0xC4},     {"Aring", 0xC5},    {"AElig", 0xC6},    {"Ccedil", 0xC7},
        {"Egrave", 0xC8},   {"Eacute", 0xC9},   {"Ecirc", 0xCA},    {"Euml", 0xCB},     {"Igrave", 0xCC},
        {"Iacute", 0xCD},   {"Icirc", 0xCE},    {"Iuml", 0xCF},     {"ETH", 0xD0},      {"Ntilde", 0xD1},
        {"Ograve", 0xD2},   {"Oacute", 0xD3},   {"Ocirc", 0xD4},    {"Otilde", 0xD5},   {"Ouml", 0xD6},
        {"Oslash", 0xD8},   {"Ugrave", 0xD9},   {"Uacute", 0xDA},   {"Ucirc", 0xDB},    {"Uuml", 0xDC},
        {"Yacute", 0xDD},   {"THORN", 0xDE},    {"oelig", 0x153},   {"OElig", 0x152},   {"scaron", 0x161},
        {"Scaron", 0x160},  {"Yuml", 0x178},    {"fnof", 0x192},    {"circ", 0x2C6},    {"tilde", 0x2DC},
        {"thinsp", 0x2009}, {"ensp", 0x2002},   {"emsp", 0x2003},   {"zwnj", 0x200C},   {"zwj", 0x200D},
        {"lrm", 0x200E},    {"rlm", 0x200F},    {"dagger", 0x2020}, {"Dagger", 0x2021}, {"permil", 0x2030},
        {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"alpha", 0x3B1},   {"beta", 0x3B2},    {"gamma", 0x3B3},
        {"delta", 0x3B4},   {"pi", 0x3C0},      {"sigma", 0x3C3},   {"omega", 0x3C9},   {"mu", 0x3BC},
    };
    return table;
}

} // namespace

// Works in a single pass and never rereads its own output, so "&amp;lt;" becomes "&lt;" and not
// "<".
std::string decodeCharacterReferences(std::string_view utf8)
{
    if (utf8.find('&') == std::string_view::npos)
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t amp = utf8.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(utf8.substr(i));
            break;
        }
        out.append(utf8.substr(i, amp - i));
        const std::size_t semicolon = utf8.find(';', amp + 1);
        const std::size_t length = semicolon == std::string_view::npos ? 0 : semicolon - amp - 1;
        // Scanning resumes right after the ampersand unless a reference is decoded. In "& b &lt;"
        // the first try sees the name " b &lt", fails and copies only "&", so the real reference
        // behind it is still found.
        i = amp + 1;
        // Zero stands for both a missing semicolon and "&;". Ten characters are enough for every
        // name in the table and for "#x10FFFF", which has eight.
        if (length == 0 || length > 10) {
            out += '&';
            continue;
        }
        const std::string_view name = utf8.substr(amp + 1, length);
        char32_t c = 0;
        if (name[0] == '#') {
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const std::string_view digits = name.substr(hex ? 2 : 1);
            bool ok = !digits.empty();
            for (char d : digits) {
                const int value = (d >= '0' && d <= '9')                          ? d - '0'
                                  : hex && (d | 0x20) >= 'a' && (d | 0x20) <= 'f' ? (d | 0x20) - 'a' + 10
                                                                                  : -1;
                // The bound on c is tested before the multiplication, which keeps the value within
                // 32 bits however many digits follow.
                ok = ok && value >= 0 && c <= 0x10FFFF;
                if (ok)
                    c = c * (hex ? 16 : 10) + static_cast<char32_t>(value);
            }
            // Zero and surrogates are well-formed numbers but no usable characters, so "&#0;"
            // gives U+FFFD. A bad digit, as in "&#12a;", gives 0, which leaves the reference as
            // written.
            if (!ok || c > 0x10FFFF || c == 0 || (c >= 0xD800 && c <= 0xDFFF))
                c = ok ? 0xFFFD : 0;
        } else if (const auto found = namedReferences().find(name); found != namedReferences().end()) {
            c = found->second;
        }
        if (c == 0) {
            out += '&';
            continue;
        }
        appendUtf8(out, static_cast<UChar32>(c));
        i = semicolon + 1;
    }
    return out;
}

} // namespace keyloom::text
