#pragma once

// Where offsets of a page lie as an editor counts them: lines from 1, and
// columns from 1 in characters (a CR LF ends one line; a byte-order mark at
// the start is no column).

#include <cstddef>
#include <string_view>

namespace keyloom::audit {

struct PagePlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Offsets are asked in rising order, and the page is read once for them all:
// an offset before the last one asked gets the last one's place, and one past
// the page's end the place of its last byte.
class PagePlaces {
public:
    explicit PagePlaces(std::string_view page);

    PagePlace at(std::size_t offset);

private:
    std::string_view m_page;
    std::size_t m_pos;
    PagePlace m_place;
};

} // namespace keyloom::audit
