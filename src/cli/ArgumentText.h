#pragma once

#include "text/Encoding.h"

#include <string>

namespace keyloom::cli {

// Text given on the command line is UTF-8, as the terminal's: it is written in
// the encoding the page's texts are held in, as the window converts what the
// user types (a character that encoding lacks becomes "&#N;"). An argument
// that is not valid UTF-8 is taken byte for byte.
std::string argumentInPageEncoding(const std::string& argument, const text::Encoding& encoding);

} // namespace keyloom::cli
