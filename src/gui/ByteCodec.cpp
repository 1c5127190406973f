/*
 * Turns bytes into window text and back in the encoding of the page being followed. encodingOf
 * picks the encoding for each call, either the page's own or the one its analysis uses. Reading
 * takes a table for Windows-1252 and goes through UTF-8 for the other encodings. Writing goes
 * through typed, which notes an unencodable character in a flag that stays set until
 * takeUnencodable. Program texts and file names do not depend on the page.
 */
#include "ByteCodec.h"

#include "shell/Application.h"
#include "text/Conversion.h"
#include "text/Detection.h"
#include "text/TypedText.h"
#include "text/Windows1252.h"

#include <QFile>

#include <array>
#include <optional>
#include <utility>

namespace keyloom::gui {

namespace {

struct Tables {
    std::array<char16_t, 256> toCharacter{};

    Tables()
    {
        for (int byte = 0; byte < 256; ++byte)
            toCharacter[byte] =
                static_cast<char16_t>(text::windows1252::codePointOfByte(static_cast<unsigned char>(byte)));
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}

enum class Side { Analysis, Page };

// Asks the application anew at each call, so a change of page or of the unicodeWords flag counts
// from the next conversion on.
text::Encoding encodingOf(const shell::Application* application, Side side)
{
    if (!application)
        return text::Encoding::windows1252();
    const text::Encoding page = application->pageStatus().encoding.encoding;
    if (side == Side::Page)
        return page;
    return text::analysisEncoding(page, application->flags().unicodeWords);
}

QString windows1252Text(std::string_view bytes)
{
    const Tables& table = tables();
    // One byte gives one UTF-16 unit, so the length is known beforehand and the loop fills every
    // unit left uninitialized here.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    // The cast keeps the index in 0..255: where char is signed, byte 0xE9 would otherwise index at
    // -23.
    for (const char byte : bytes)
        *out++ = QChar(table.toCharacter[static_cast<unsigned char>(byte)]);
    return text;
}

QString decoded(std::string_view bytes, const text::Encoding& encoding)
{
    const std::string utf8 = text::toUtf8(bytes, encoding);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::u16string_view unitsOf(QStringView text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::string typed(QStringView text, const text::Encoding& encoding, std::optional<std::string_view> lineBreak,
                  bool& metUnencodable)
{
    text::TypedTextWriter writer(encoding);
    std::string bytes = writer.fromUtf16(unitsOf(text), lineBreak);
    // This only ever sets the flag: a later conversion without such a character must not wipe the
    // note of an earlier one.
    metUnencodable = metUnencodable || writer.metUnencodable();
    return bytes;
}

} // namespace

// Reading clears the flag, so what was met is reported once.
bool ByteCodec::takeUnencodable() { return std::exchange(m_metUnencodable, false); }

bool ByteCodec::pageIsUtf8() const
{
    return encodingOf(m_application, Side::Page).kind() == text::Encoding::Kind::Utf8;
}

QString ByteCodec::pageToText(std::string_view bytes) const
{
    const text::Encoding encoding = encodingOf(m_application, Side::Page);
    if (encoding.kind() != text::Encoding::Kind::Windows1252)
        return decoded(bytes, encoding);
    return windows1252Text(bytes);
}

std::string ByteCodec::pageToBytes(QStringView text, std::string_view lineBreak)
{
    return typed(text, encodingOf(m_application, Side::Page), lineBreak, m_metUnencodable);
}

QString ByteCodec::toText(std::string_view bytes) const
{
    const text::Encoding encoding = encodingOf(m_application, Side::Analysis);
    if (encoding.kind() != text::Encoding::Kind::Windows1252)
        return decoded(bytes, encoding);
    return windows1252Text(bytes);
}

std::string ByteCodec::toBytes(QStringView text)
{
    return typed(text, encodingOf(m_application, Side::Analysis), std::nullopt, m_metUnencodable);
}

std::string ByteCodec::toBytes(QStringView text, std::string_view lineBreak)
{
    return typed(text, encodingOf(m_application, Side::Analysis), lineBreak, m_metUnencodable);
}

QString ByteCodec::programText(std::string_view bytes) { return windows1252Text(bytes); }

QString ByteCodec::fileNameToText(std::string_view fileName)
{
    return QFile::decodeName(QByteArray(fileName.data(), static_cast<qsizetype>(fileName.size())));
}

std::string ByteCodec::fileNameToBytes(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

} // namespace keyloom::gui
