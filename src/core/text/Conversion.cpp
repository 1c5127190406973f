/*
 * Converts page bytes to UTF-8 and back, with code of its own for UTF-8, UTF-16 and windows-1252
 * and an ICU converter for the other encodings. toUtf8 and fromUtf8 choose the path by the
 * encoding's kind. Input that does not decode ends as U+FFFD, while a character the target lacks
 * is written as a numeric reference and raises the caller's flag. UTF-8 output is built by
 * appendUtf8 unless valid input can be copied whole. ICU failures on the conversion paths are
 * thrown as std::runtime_error.
 */
#include "text/Conversion.h"

#include "text/Windows1252.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace keyloom::text {

namespace {

constexpr char32_t kReplacement = kReplacementCharacter;

// The number is decimal: U+20AC gives "&#8364;".
void appendReference(std::string& out, char32_t c)
{
    out += "&#";
    out += std::to_string(static_cast<std::uint32_t>(c));
    out += ';';
}

// Calls `each` with every code point of the UTF-8 text; an ill-formed
// sequence (its maximal part, as Unicode recommends) gives one U+FFFD.
template <typename Each> void forEachCodePoint(std::string_view utf8, Each each)
{
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < length) {
        if (s[i] < 0x80) {
            each(static_cast<char32_t>(s[i++]));
            continue;
        }
        UChar32 c = 0;
        // U8_NEXT moves i past what it read and gives a negative value for an ill-formed sequence;
        // with `length` as its limit it does not read past a sequence cut off at the end.
        U8_NEXT(s, i, length, c);
        each(c < 0 ? kReplacement : static_cast<char32_t>(c));
    }
}

std::string utf8ToUtf8(std::string_view bytes)
{
    if (isValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 16);
    forEachCodePoint(bytes, [&](char32_t c) { appendUtf8(out, c); });
    return out;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    // An odd last byte finds no place in the halved count; it gets its own U+FFFD after the loop.
    std::vector<UChar> units(bytes.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<std::uint8_t>(bytes[2 * i]);
        const auto second = static_cast<std::uint8_t>(bytes[2 * i + 1]);
        units[i] = static_cast<UChar>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    std::string out;
    out.reserve(bytes.size());
    const auto length = static_cast<int32_t>(units.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        // U16_NEXT joins a pair, so D83D DE00 becomes U+1F600, but hands back a lone surrogate as
        // it stands; that would be ill-formed in UTF-8, so it is replaced.
        U16_NEXT(units.data(), i, length, c);
        appendUtf8(out, U_IS_SURROGATE(c) ? kReplacement : static_cast<char32_t>(c));
    }
    if (bytes.size() % 2 != 0)
        appendUtf8(out, kReplacement);
    return out;
}

std::string utf8ToUtf16(std::string_view utf8, bool bigEndian)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    // Writes one 16-bit unit as two bytes in the wanted order, whatever the byte order of the
    // machine.
    auto unit = [&](std::uint16_t u) {
        const auto high = static_cast<char>(u >> 8);
        const auto low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    forEachCodePoint(utf8, [&](char32_t c) {
        // forEachCodePoint gives no surrogates, so a value below 0x10000 is a whole unit by
        // itself; U+1F600 is split into D83D and DE00.
        if (c < 0x10000) {
            unit(static_cast<std::uint16_t>(c));
        } else {
            unit(static_cast<std::uint16_t>(U16_LEAD(c)));
            unit(static_cast<std::uint16_t>(U16_TRAIL(c)));
        }
    });
    return out;
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char byte : bytes)
        appendUtf8(out, windows1252::codePointOfByte(static_cast<unsigned char>(byte)));
    return out;
}

std::string utf8ToWindows1252(std::string_view utf8, bool& hadUnencodable)
{
    std::string out;
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&](char32_t c) {
        const int byte = windows1252::byteOfCodePoint(c);
        if (byte >= 0) {
            out += static_cast<char>(byte);
        } else {
            appendReference(out, c);
            hadUnencodable = true;
        }
    });
    return out;
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openConverter(const Encoding& encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(encoding.name().c_str(), &status));
    if (U_FAILURE(status) || !converter)
        throw std::runtime_error("No converter for the character set " + encoding.name());
    return converter;
}

// Bytes that do not decode become U+FFFD (some ICU tables would give U+001A).
void substituteReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                           UConverterCallbackReason reason, UErrorCode* status)
{
    // Reasons above UCNV_IRREGULAR report a reset, close or clone of the converter, not bad input,
    // so nothing may be written for them.
    if (reason > UCNV_IRREGULAR)
        return;
    // ICU calls with the error already set in `status`; it is cleared so that the conversion goes
    // on after the replacement.
    const UChar replacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, status);
}

// A character the charset lacks becomes "&#N;", and the caller learns of it.
void writeReference(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32 codePoint,
                    UConverterCallbackReason reason, UErrorCode* status)
{
    // Resets and closes reach this callback too; without the test they would set the flag for a
    // text that was written in full.
    if (reason > UCNV_IRREGULAR)
        return;
    *static_cast<bool*>(const_cast<void*>(context)) = true;
    std::string reference;
    appendReference(reference, codePoint < 0 ? kReplacement : static_cast<char32_t>(codePoint));
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, reference.data(), static_cast<int32_t>(reference.size()), 0, status);
}

std::string otherToUtf8(std::string_view bytes, const Encoding& encoding)
{
    Converter converter = openConverter(encoding);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), substituteReplacement, nullptr, nullptr, nullptr, &status);
    // The buffer is filled in a single call, so it must hold the whole result: two units for a
    // byte and four to spare. Running out would count as a failure and throw.
    std::vector<UChar> units(bytes.size() * 2 + 4);
    const char* source = bytes.data();
    UChar* target = units.data();
    // The `true` tells ICU that the input ends here, so a character cut off at the end reaches the
    // callback instead of waiting for more bytes.
    ucnv_toUnicode(converter.get(), &target, units.data() + units.size(), &source, bytes.data() + bytes.size(), nullptr,
                   true, &status);
    if (U_FAILURE(status))
        throw std::runtime_error("The page could not be read as " + encoding.name());
    const auto length = static_cast<int32_t>(target - units.data());
    std::string out;
    out.reserve(bytes.size() * 2);
    int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U16_NEXT(units.data(), i, length, c);
        appendUtf8(out, U_IS_SURROGATE(c) ? kReplacement : static_cast<char32_t>(c));
    }
    return out;
}

std::string utf8ToOther(std::string_view utf8, const Encoding& encoding, bool& hadUnencodable)
{
    Converter converter = openConverter(encoding);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), writeReference, &hadUnencodable, nullptr, nullptr, &status);
    const std::string units16 = utf8ToUtf16(utf8, false);
    std::vector<UChar> units(units16.size() / 2);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<UChar>(static_cast<std::uint8_t>(units16[2 * i]) |
                                      (static_cast<std::uint8_t>(units16[2 * i + 1]) << 8));
    // A first guess only, as references can outgrow it: a hundred euro signs in a set without them
    // need 700 bytes, and the guess gives 416.
    std::string out(units.size() * 4 + 16, '\0');
    while (true) {
        status = U_ZERO_ERROR;
        const int32_t length = ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                                               units.data(), static_cast<int32_t>(units.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            // ICU has reported the length the whole text needs, so the second round fits; the
            // converter is reset so that it starts from its initial state.
            out.resize(static_cast<std::size_t>(length));
            ucnv_resetFromUnicode(converter.get());
            continue;
        }
        if (U_FAILURE(status))
            throw std::runtime_error("The text could not be written as " + encoding.name());
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
}

} // namespace

// Works on the value alone and does not check it, so callers must keep surrogates and values above
// U+10FFFF out. The lead byte tells the length and each later byte carries six bits: U+00E9 gives
// C3 A9, U+20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string toUtf8(std::string_view bytes, const Encoding& encoding)
{
    switch (encoding.kind()) {
    case Encoding::Kind::Utf8:
        return utf8ToUtf8(bytes);
    case Encoding::Kind::Utf16Le:
        return utf16ToUtf8(bytes, false);
    case Encoding::Kind::Utf16Be:
        return utf16ToUtf8(bytes, true);
    case Encoding::Kind::Windows1252:
        return windows1252ToUtf8(bytes);
    case Encoding::Kind::Other:
        break;
    }
    return otherToUtf8(bytes, encoding);
}

// The Unicode forms can hold every character, so those branches leave `hadUnencodable` as it was.
std::string fromUtf8(std::string_view utf8, const Encoding& encoding, bool& hadUnencodable)
{
    switch (encoding.kind()) {
    case Encoding::Kind::Utf8:
        return utf8ToUtf8(utf8);
    case Encoding::Kind::Utf16Le:
        return utf8ToUtf16(utf8, false);
    case Encoding::Kind::Utf16Be:
        return utf8ToUtf16(utf8, true);
    case Encoding::Kind::Windows1252:
        return utf8ToWindows1252(utf8, hadUnencodable);
    case Encoding::Kind::Other:
        break;
    }
    return utf8ToOther(utf8, encoding, hadUnencodable);
}

bool encodesEachCharacterAlone(const Encoding& encoding)
{
    if (encoding.kind() != Encoding::Kind::Other)
        return true;
    UErrorCode status = U_ZERO_ERROR;
    const Converter converter(ucnv_open(encoding.name().c_str(), &status));
    // Unlike in the conversions, a converter that cannot be opened raises no exception here: the
    // answer is the cautious false.
    if (U_FAILURE(status) || !converter)
        return false;
    switch (ucnv_getType(converter.get())) {
    case UCNV_SBCS:
    case UCNV_DBCS:
    case UCNV_MBCS:
    case UCNV_LATIN_1:
    case UCNV_US_ASCII:
        return true;
    default: // ISO-2022, HZ, ISCII, stateful EBCDIC and the like switch between character sets
        return false;
    }
}

bool isValidUtf8(std::string_view bytes)
{
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    int32_t i = 0;
    while (i < length) {
        // Runs of ASCII, most of a page, eight bytes at a time.
        std::uint64_t eight = 0;
        while (i + 8 <= length && (std::memcpy(&eight, s + i, 8), (eight & 0x8080808080808080ULL) == 0))
            i += 8;
        if (i >= length)
            break;
        // Either fewer than eight bytes are left or one of the next eight is not ASCII; ASCII
        // bytes before it are stepped over singly.
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

bool hasNonAscii(std::string_view bytes)
{
    // Whole pages pass through here: test 32 bytes at a time for a set top bit.
    constexpr std::uint64_t topBits = 0x8080808080808080ULL;
    const char* cursor = bytes.data();
    const char* const end = cursor + bytes.size();
    // Or-ing the four words lets one test cover 32 bytes; the fewer than 32 left over are looked
    // at singly below.
    for (; end - cursor >= 32; cursor += 32) {
        std::uint64_t words[4];
        std::memcpy(words, cursor, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & topBits) != 0)
            return true;
    }
    for (; cursor != end; ++cursor)
        if (static_cast<unsigned char>(*cursor) >= 0x80)
            return true;
    return false;
}

char32_t nextCodePoint(std::string_view utf8, std::size_t& pos)
{
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data() + pos);
    if (s[0] < 0x80) {
        ++pos;
        return s[0];
    }
    // No sequence is longer than four bytes, so ICU's 32-bit index never sees the whole text.
    const auto window = static_cast<int32_t>(std::min<std::size_t>(utf8.size() - pos, 4));
    int32_t i = 0;
    UChar32 c = 0;
    // i counts from pos, and U8_NEXT moves it by at least one byte even on bad input, so a loop
    // over the text comes to its end.
    U8_NEXT(s, i, window, c);
    pos += static_cast<std::size_t>(i);
    return c < 0 ? kReplacement : static_cast<char32_t>(c);
}

std::size_t countCharacters(std::string_view utf8)
{
    std::size_t count = 0;
    // Counts what the decoder yields, so "é" is one character though it takes two bytes.
    forEachCodePoint(utf8, [&](char32_t) { ++count; });
    return count;
}

} // namespace keyloom::text
