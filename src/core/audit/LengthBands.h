#pragma once

// The length a title or a description should have to show whole in a search
// result, in characters and in pixels, with the font size the result uses.

#include "audit/TextWidth.h"

#include <cstddef>

namespace keyloom::audit {

struct LengthBand {
    std::size_t minCharacters = 0;
    std::size_t maxCharacters = 0;
    double maxPixels = 0.0;
    double pixelSize = 0.0; // font size the pixels are measured at

    bool operator==(const LengthBand&) const = default;
};

// Result titles are set at 20 px, descriptions at 14 px.
inline constexpr LengthBand titleBand{30, 60, 600.0, 20.0};
inline constexpr LengthBand descriptionBand{70, 160, 920.0, 14.0};

enum class BandFit { Fits, TooShort, TooLong, TooWide };

// Too short or too long in characters first; within the characters, too wide in pixels.
BandFit fitInBand(const LengthBand& band, const TextWidth& width);

inline TextWidth measureForBand(const LengthBand& band, std::string_view utf8)
{
    return measureText(utf8, band.pixelSize);
}

} // namespace keyloom::audit
