/*
 * Turns a charset label into an Encoding. The trimmed, lowercased label is first looked up in
 * fixed lists; one not found there is opened as an ICU converter, which must pass an ASCII check.
 * The standard name of that converter then goes through the same lists again, so an alias known
 * only to ICU can still end as a built-in encoding. A label that fails on the way gives an empty
 * optional.
 */
#include "text/Encoding.h"

#include "base/ByteText.h"

#include <unicode/ucnv.h>

#include <array>
#include <memory>

namespace keyloom::text {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// Labels a browser reads as windows-1252 although ICU has separate tables.
constexpr std::array<std::string_view, 14> kWindows1252Labels = {
    "windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1",      "iso_8859-1", "iso-ir-100",
    "latin1",       "l1",     "ascii",    "us-ascii",   "ansi_x3.4-1968", "cp819",      "ibm819"};

// Printable ASCII must come out of the converter as the same bytes, or the
// scanner's tag search would be reading something else.
bool keepsAscii(UConverter* converter)
{
    // The plus sign matters here: UTF-7 writes "+" as "+-", so its output differs from the probe.
    constexpr std::string_view probe = "<meta charset=\"x\"> +-/&#;";
    std::array<UChar, probe.size()> units{};
    for (std::size_t i = 0; i < probe.size(); ++i)
        units[i] = static_cast<UChar>(probe[i]);
    std::array<char, 64> out{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()), units.data(),
                                           static_cast<int32_t>(units.size()), &status);
    // The status is tested before the length is used. A set with four bytes per character needs
    // 100 bytes for these 25 characters, so the call fails and reports a length beyond the 64-byte
    // buffer.
    return U_SUCCESS(status) && std::string_view(out.data(), static_cast<std::size_t>(length)) == probe;
}

std::string displayName(const char* icuName)
{
    UErrorCode status = U_ZERO_ERROR;
    for (const char* standard : {"MIME", "IANA"}) {
        const char* name = ucnv_getStandardName(icuName, standard, &status);
        if (U_SUCCESS(status) && name)
            return name;
        // ICU calls return at once when handed a failed status, so without this reset the second
        // standard would not be asked.
        status = U_ZERO_ERROR;
    }
    return icuName;
}

} // namespace

std::optional<Encoding> Encoding::byOwnLabel(std::string_view lowerName)
{
    for (std::string_view known : kWindows1252Labels)
        if (lowerName == known)
            return windows1252();
    if (lowerName == "utf-8" || lowerName == "utf8" || lowerName == "unicode-1-1-utf-8")
        return utf8();
    if (lowerName == "utf-16" || lowerName == "utf-16le" || lowerName == "unicode" || lowerName == "ucs-2")
        return utf16Le();
    if (lowerName == "utf-16be")
        return utf16Be();
    return std::nullopt;
}

std::optional<Encoding> Encoding::byName(std::string_view label)
{
    const std::string name = base::toLowerAscii(base::trimSpaces(label));
    if (name.empty() || name.size() > 64)
        return std::nullopt;
    if (auto own = byOwnLabel(name))
        return own;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status) || !converter || !keepsAscii(converter.get()))
        return std::nullopt;
    status = U_ZERO_ERROR;
    const char* icuName = ucnv_getName(converter.get(), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    const std::string shown = displayName(icuName);
    // Encodings compare equal by name, and callers branch on the kind, so a set with its own kind
    // must not come back as Other.
    if (auto own = byOwnLabel(base::toLowerAscii(shown)))
        return own;
    return Encoding(Kind::Other, shown);
}

} // namespace keyloom::text
