#pragma once

// The head's tags are read by the one tag lexer, html/TagLexer; the head-tag
// reader and writer name its parts here.

#include "html/TagLexer.h"

namespace keyloom::headtags {

using html::escapeAttributeValue;
using html::forEachOpeningTag;
using html::OpeningTag;
using html::TagAttribute;

} // namespace keyloom::headtags
