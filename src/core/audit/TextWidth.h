#pragma once

// How long a piece of text looks in a search result: its characters and its
// width in pixels, set in the sans-serif font whose widths data/audit holds
// (Liberation Sans Regular; made by scripts/make-width-table.sh).

#include <cstddef>
#include <string_view>

namespace keyloom::audit {

struct TextWidth {
    std::size_t characters = 0; // code points; each invalid UTF-8 byte counts as one
    double pixels = 0.0;
};

// Width of one character at the given font size in pixels. A character the font
// lacks takes one em when it is East Asian wide, nothing when it is a combining
// mark, else the width of a lowercase "n".
double characterPixels(char32_t codePoint, double pixelSize);

// Measures UTF-8 text at the given font size in pixels.
TextWidth measureText(std::string_view utf8, double pixelSize);

} // namespace keyloom::audit
