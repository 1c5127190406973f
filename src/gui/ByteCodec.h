#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace keyloom::shell {
class Application;
} // namespace keyloom::shell

namespace keyloom::gui {

// The one conversion between the core's bytes and the window's text. Each
// window has its own codec, which follows the page that window shows: bytes
// are in that page's encoding, Windows-1252 while it follows no page. In
// Windows-1252 the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) become
// the control characters of the same value, so every byte value comes back
// unchanged. Typed text is written by the core's writer of typed text: a
// character the encoding cannot hold becomes a numeric character reference
// ("&#1055;"), and the codec notes it (see takeUnencodable).
class ByteCodec {
public:
    ByteCodec() = default;
    ByteCodec(const ByteCodec&) = delete;
    ByteCodec& operator=(const ByteCodec&) = delete;

    // The codec follows the application's page from now on.
    void followPageOf(const shell::Application& application) { m_application = &application; }

    // True once a conversion to bytes met a character the encoding cannot
    // hold since the last call.
    bool takeUnencodable();

    QString toText(std::string_view bytes) const;

    std::string toBytes(QStringView text);

    // As toBytes, but every line break of a text editor (LF, U+2029 paragraph
    // separator, U+2028 line separator) is written as `lineBreak`.
    std::string toBytes(QStringView text, std::string_view lineBreak);

    // The page editor's conversions: the page's own bytes, which differ from
    // the analysis's texts only for a UTF-16 page analysed in its UTF-8 form.
    QString pageToText(std::string_view bytes) const;
    // True when the page's bytes are UTF-8: a character is then 1 to 4 bytes.
    bool pageIsUtf8() const;
    std::string pageToBytes(QStringView text, std::string_view lineBreak);

    // The program's own texts (labels, captions, preset entries, the about
    // box): ASCII, read as Windows-1252 whatever page is shown.
    static QString programText(std::string_view bytes);

    // File names are the file system's bytes, not page text: a chosen file
    // must open again under the name the core passes back.
    static QString fileNameToText(std::string_view fileName);
    static std::string fileNameToBytes(const QString& fileName);

private:
    const shell::Application* m_application = nullptr;
    bool m_metUnencodable = false;
};

} // namespace keyloom::gui
