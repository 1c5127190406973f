#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace keyloom::shell {
class Application;
} // namespace keyloom::shell

namespace keyloom::gui {

// The one conversion between the core's bytes and the window's text.
// Bytes are in the shown page's encoding, Windows-1252 while the window follows
// no page. In Windows-1252 the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the control characters of the same value, so every byte value
// comes back unchanged, and a character no byte stands for becomes "?", as it
// always did. In any other encoding a character it cannot hold is written as a
// numeric character reference ("&#1055;"), and noted (see takeUnencodable).
class ByteCodec {
public:
    // The window follows the application's page from now on (nullptr: none).
    static void followPageOf(const shell::Application* application);

    // True once a conversion to bytes met a character the encoding cannot
    // hold since the last call.
    static bool takeUnencodable();

    static QString toText(std::string_view bytes);

    static std::string toBytes(QStringView text);

    // As toBytes, but every line break of a text editor (LF, U+2029 paragraph
    // separator, U+2028 line separator) is written as `lineBreak`.
    static std::string toBytes(QStringView text, std::string_view lineBreak);

    // The page editor's conversions: the page's own bytes, which differ from
    // the analysis's texts only for a UTF-16 page analysed in its UTF-8 form.
    static QString pageToText(std::string_view bytes);
    // True when the page's bytes are UTF-8: a character is then 1 to 4 bytes.
    static bool pageIsUtf8();
    static std::string pageToBytes(QStringView text, std::string_view lineBreak);

    // File names are the file system's bytes, not page text: a chosen file
    // must open again under the name the core passes back.
    static QString fileNameToText(std::string_view fileName);
    static std::string fileNameToBytes(const QString& fileName);
};

} // namespace keyloom::gui
