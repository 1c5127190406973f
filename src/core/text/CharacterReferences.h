#pragma once

#include <string>
#include <string_view>

namespace keyloom::text {

// The one decoder of character references, for body text, titles and
// attribute values alike: numeric ones (&#233; &#xE9;; &#128;..&#159; name
// the windows-1252 characters of those bytes, as in HTML) and every named one
// of HTML (&amp; &eacute; &CounterClockwiseContourIntegral; ...), the old
// names also without their semicolon ("&copy 2026"); unknown names stay as
// written.
std::string decodeCharacterReferences(std::string_view utf8);

} // namespace keyloom::text
