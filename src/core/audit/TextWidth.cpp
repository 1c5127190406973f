/*
 * Adds up glyph advances in font units, scales the sum to pixels, and judges the result against a
 * length band. The single-character and whole-text measures both take their widths from fontUnits,
 * so they follow the same fallbacks.
 */
#include "audit/TextWidth.h"

#include "audit/LengthBands.h"
#include "audit/Utf8.h"

#include <algorithm>
#include <iterator>

namespace keyloom::audit {

namespace {

struct GlyphAdvance {
    char32_t codePoint;
    int advance;
};

// Rows must be in ascending code point order, because findAdvance searches by halving, and must
// include 'n', the fallback width.
constexpr GlyphAdvance sansAdvances[] = {
#include "SansWidths.inc"
};
constexpr double unitsPerEm = KEYLOOM_SANS_UNITS_PER_EM;

bool isEastAsianWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool isCombiningMark(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200B || c == 0x200C || c == 0x200D ||
           c == 0xFEFF;
}

const GlyphAdvance* findAdvance(char32_t codePoint)
{
    const auto* end = std::end(sansAdvances);
    const auto* found = std::lower_bound(std::begin(sansAdvances), end, codePoint,
                                         [](const GlyphAdvance& row, char32_t c) { return row.codePoint < c; });
    return found != end && found->codePoint == codePoint ? found : nullptr;
}

double fontUnits(char32_t codePoint)
{
    // The table comes first: a character the font has keeps its own advance even if a range below
    // also covers it.
    if (const auto* row = findAdvance(codePoint))
        return row->advance;
    if (isEastAsianWide(codePoint))
        return unitsPerEm;
    if (isCombiningMark(codePoint))
        return 0.0;
    static const double lowercaseN = findAdvance(U'n')->advance;
    return lowercaseN;
}

} // namespace

double characterPixels(char32_t codePoint, double pixelSize) { return fontUnits(codePoint) * pixelSize / unitsPerEm; }

TextWidth measureText(std::string_view utf8, double pixelSize)
{
    TextWidth width;
    double units = 0.0;
    // nextCodePoint moves pos, so the loop header only counts. At 20 pixels, a wide character
    // missing from the table adds one em, hence 20 pixels.
    for (std::size_t pos = 0; pos < utf8.size(); ++width.characters)
        units += fontUnits(nextCodePoint(utf8, pos));
    width.pixels = units * pixelSize / unitsPerEm;
    return width;
}

BandFit fitInBand(const LengthBand& band, const TextWidth& width)
{
    // Both character limits are inclusive, and the first failed test decides: text that is too
    // short and also too wide is reported as TooShort.
    if (width.characters < band.minCharacters)
        return BandFit::TooShort;
    if (width.characters > band.maxCharacters)
        return BandFit::TooLong;
    if (width.pixels > band.maxPixels)
        return BandFit::TooWide;
    return BandFit::Fits;
}

} // namespace keyloom::audit
