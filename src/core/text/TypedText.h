#pragma once

#include "text/Encoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::text {

// Text the user typed (a box of the window, an argument of the command line)
// written in the encoding a page's texts are held in. A character the encoding
// cannot hold is written as a decimal numeric character reference ("&#1046;"),
// never dropped or replaced, and the writer notes that it met one. The window
// and the command line both write typed text through this one class.
class TypedTextWriter {
public:
    explicit TypedTextWriter(Encoding encoding) : m_encoding(std::move(encoding)) {}

    // An ill-formed UTF-8 sequence is taken as U+FFFD.
    std::string fromUtf8(std::string_view utf8);

    // UTF-16 code units as a text box holds them; a lone surrogate is taken as
    // U+FFFD. With `lineBreak`, each line break of a text editor (LF, U+2029
    // paragraph separator, U+2028 line separator) is written as it (ASCII:
    // CR LF, LF or CR).
    std::string fromUtf16(std::u16string_view units, std::optional<std::string_view> lineBreak = std::nullopt);

    // True once a character the encoding cannot hold was written as a reference.
    bool metUnencodable() const { return m_metUnencodable; }

private:
    std::string windows1252FromUtf16(std::u16string_view units, std::optional<std::string_view> lineBreak);

    Encoding m_encoding;
    bool m_metUnencodable = false;
};

} // namespace keyloom::text
