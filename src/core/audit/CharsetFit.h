#pragma once

#include "audit/FindingSink.h"

#include <string_view>

namespace keyloom::audit {

// "charset-invalid" when the page declares a charset (META, else an XML
// declaration) that its bytes are not valid in: bytes that are no UTF-8 in a
// page declared UTF-8, or bytes a single-byte charset leaves undefined. Such a
// page reads back with U+FFFD in place of its characters. The finding's
// offset is the first such byte of the page as stored.
void checkDeclaredCharsetFits(std::string_view pageBytes, FindingSink& sink);

} // namespace keyloom::audit
