#include "audit/TextWidth.h"

#include "audit/LengthBands.h"
#include "text/Conversion.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <iterator>

namespace keyloom::audit {

namespace {

struct GlyphAdvance {
    char32_t codePoint;
    int advance;
};

// Must be sorted by code point, as findAdvance searches it by halves.
constexpr GlyphAdvance sansAdvances[] = {
#include "SansWidths.inc"
};
constexpr double unitsPerEm = KEYLOOM_SANS_UNITS_PER_EM;

bool isEastAsianWide(char32_t c)
{
    const auto width =
        static_cast<UEastAsianWidth>(u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH));
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

// Marks drawn onto the character before them, and the invisible joiners and
// byte-order mark: they add no width of their own.
bool takesNoWidth(char32_t c)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_MN_MASK | U_GC_ME_MASK)) != 0 || c == 0x200B ||
           c == 0x200C || c == 0x200D || c == 0xFEFF;
}

const GlyphAdvance* findAdvance(char32_t codePoint)
{
    const auto* end = std::end(sansAdvances);
    const auto* found = std::lower_bound(std::begin(sansAdvances), end, codePoint,
                                         [](const GlyphAdvance& row, char32_t c) { return row.codePoint < c; });
    return found != end && found->codePoint == codePoint ? found : nullptr;
}

// The table comes first, so a character the font has keeps its own advance even when it is wide or
// a combining mark.
double fontUnits(char32_t codePoint)
{
    if (const auto* row = findAdvance(codePoint))
        return row->advance;
    if (isEastAsianWide(codePoint))
        return unitsPerEm;
    if (takesNoWidth(codePoint))
        return 0.0;
    // The result is used unchecked, so the table must contain "n".
    static const double lowercaseN = findAdvance(U'n')->advance;
    return lowercaseN;
}

} // namespace

double characterPixels(char32_t codePoint, double pixelSize) { return fontUnits(codePoint) * pixelSize / unitsPerEm; }

TextWidth measureText(std::string_view utf8, double pixelSize)
{
    TextWidth width;
    double units = 0.0;
    // nextCodePoint moves pos forward. Characters without width still add to the count.
    for (std::size_t pos = 0; pos < utf8.size(); ++width.characters)
        units += fontUnits(text::nextCodePoint(utf8, pos));
    width.pixels = units * pixelSize / unitsPerEm;
    return width;
}

BandFit fitInBand(const LengthBand& band, const TextWidth& width)
{
    // Character limits are tested before pixels, so a text over both is TooLong. Values equal to a
    // limit fit.
    if (width.characters < band.minCharacters)
        return BandFit::TooShort;
    if (width.characters > band.maxCharacters)
        return BandFit::TooLong;
    if (width.pixels > band.maxPixels)
        return BandFit::TooWide;
    return BandFit::Fits;
}

} // namespace keyloom::audit
