#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace keyloom::gui {

// The one conversion between the core's bytes and the window's text.
// Bytes are Windows-1252; its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the control characters of the same value, so every byte value
// comes back unchanged. A character that no byte stands for becomes "?".
class ByteCodec {
public:
    static QString toText(std::string_view bytes);

    static std::string toBytes(QStringView text);

    // As toBytes, but every line break of a text editor (LF, U+2029 paragraph
    // separator, U+2028 line separator) is written as `lineBreak`.
    static std::string toBytes(QStringView text, std::string_view lineBreak);

    // File names are the file system's bytes, not page text: a chosen file
    // must open again under the name the core passes back.
    static QString fileNameToText(std::string_view fileName);
    static std::string fileNameToBytes(const QString& fileName);
};

} // namespace keyloom::gui
