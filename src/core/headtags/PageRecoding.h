#pragma once

#include "text/Encoding.h"

#include <string>
#include <string_view>

namespace keyloom::headtags {

// A page written anew in another encoding, as when its charset declaration
// is changed: every character is kept, one the new encoding cannot hold is
// written as a numeric character reference. Inside a script or a style, where
// a reference would be read as it stands, such a character cannot be carried:
// the page is then refused with a message naming the character's place.
struct RecodedPage {
    std::string bytes;   // the page in the new encoding; empty when refused
    std::string problem; // why the page cannot be written in it; "" when done
};

RecodedPage recodePage(std::string_view page, const text::Encoding& from, const text::Encoding& to);

} // namespace keyloom::headtags
